#include "engine/platform/sdl/gl_driver_preload.h"

#include <mutex>
#include <string>
#include <thread>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#endif

namespace eng {

namespace {

std::mutex gLock;
std::thread gWorker;
bool gStarted = false;

#ifndef __EMSCRIPTEN__
// The folder a loaded library came from, with its trailing '/'.
std::string folderOf(void* handle) {
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return {};
    const std::string path = map->l_name;
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string{} : path.substr(0, slash + 1);
}

// The handles are kept to the end: closing one would unload what the window is about to use.
void load() {
    // What SDL opens for an X11 window, then what the GL dispatcher opens for Mesa.
    if (!dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL)) return;
    void* glx = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!glx) return;
    // Every Gallium driver is one file under several names, so the software one stands for them
    // all; Mesa loads it with these flags, from LIBGL_DRIVERS_PATH or its own dri/ folder.
    std::string folder;
    if (const char* paths = std::getenv("LIBGL_DRIVERS_PATH"); paths && *paths) {
        folder = std::string(paths).substr(0, std::string(paths).find(':')) + "/";
    } else {
        folder = folderOf(glx) + "dri/";
    }
    if (folder != "/" && folder != "dri/") dlopen((folder + "swrast_dri.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
}
#endif

} // namespace

void preloadGlDriver() {
#ifndef __EMSCRIPTEN__
    const std::lock_guard<std::mutex> hold(gLock);
    if (gStarted) return;
    gStarted = true;
    gWorker = std::thread(load);
#endif
}

void finishGlDriverPreload() {
    const std::lock_guard<std::mutex> hold(gLock);
    if (gWorker.joinable()) gWorker.join();
}

} // namespace eng
