#include "engine/platform/sdl/gl_driver_preload.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>
#endif

namespace eng {

namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// The folder a loaded library came from, with its trailing '/'.
std::string folderOf(void* handle) {
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return {};
    const std::string path = map->l_name;
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string{} : path.substr(0, slash + 1);
}

// The handles are never closed: that would unload what the window is about to use.
void load() {
    // What SDL opens for an X11 window, then what the GL dispatcher opens for Mesa.
    if (!dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL)) return;
    void* glx = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!glx) return;
    // Where another vendor's GLX is installed beside Mesa's (NVIDIA's), its driver may be the one
    // the X server names: Mesa's would then be loaded for nothing, with the window waiting.
    const std::string glxFolder = folderOf(glx);
    if (::access((glxFolder + "libGLX_nvidia.so.0").c_str(), F_OK) == 0) return;
    // Every Gallium driver is one file under several names, so the software one stands for them
    // all; Mesa loads it with these flags, from LIBGL_DRIVERS_PATH or its own dri/ folder.
    std::string folder;
    if (const char* paths = std::getenv("LIBGL_DRIVERS_PATH"); paths && *paths) {
        const std::string_view all(paths);
        folder = std::string(all.substr(0, all.find(':'))) + "/";
    } else {
        folder = glxFolder + "dri/";
    }
    if (folder != "/" && folder != "dri/") dlopen((folder + "swrast_dri.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
}

// SDL opens another library for GL where it is told to, or where the window is not X11's.
bool sdlWillUseGlx() {
    if (std::getenv("SDL_OPENGL_LIBRARY")) return false;
    // The GL dispatcher told to use another vendor's GLX.
    if (const char* vendor = std::getenv("__GLX_VENDOR_LIBRARY_NAME"); vendor && std::string_view(vendor) != "mesa")
        return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return !driver || !*driver || std::string_view(driver) == "x11";
}
#endif

} // namespace

GlDriverPreload::GlDriverPreload() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (!sdlWillUseGlx()) return;
    try {
        worker_ = std::thread(load);
    } catch (const std::system_error&) {
        // No thread: the window loads the driver itself, as without the warm-up.
    }
#endif
}

GlDriverPreload::~GlDriverPreload() {
    if (worker_.joinable()) worker_.join();
}

} // namespace eng
