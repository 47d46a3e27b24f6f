/*
 * Chooses at compile time where the table of window calls comes from: a shared library beside the
 * executable, a table linked into the program, or nowhere. A caller gets either the table or null
 * with the reason in `why`.
 */
#include "window_backends.h"

#ifdef SKYVANE_WINDOW_MODULE
#include <dlfcn.h>
#endif

namespace skyvane {

#if defined(SKYVANE_WINDOW_MODULE)
namespace {
const WindowBackends* load(const std::filesystem::path& file, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        why = file.string() + " is missing";
        return nullptr;
    }
    // Never closed: the engine holds its modules and textures until exit.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* e = dlerror();
        why = e ? e : file.string() + " could not be loaded";
        return nullptr;
    }
    using Entry = const WindowBackends* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, "skyvaneWindowBackends"));
    const WindowBackends* table = entry ? entry() : nullptr;
    // Checked before any function pointer in the table is used: a module built from another layout
    // would put different calls at the same offsets.
    if (!table || table->version != kWindowBackendsVersion || table->size != sizeof(WindowBackends)) {
        why = file.string() + " is not this build's window module";
        return nullptr;
    }
    return table;
}
} // namespace

const WindowBackends* windowBackends(const std::filesystem::path& exeFolder, std::string& why) {
    static std::string error;
    // Loaded once, on the first call; later calls repeat its result, failure included, whatever
    // folder they pass.
    static const WindowBackends* table = load(exeFolder / SKYVANE_WINDOW_MODULE, error);
    why = error;
    return table;
}
#elif defined(SKYVANE_WINDOW_STATIC)
const WindowBackends* windowBackends(const std::filesystem::path&, std::string& why) {
    why.clear();
    return skyvaneWindowBackends();
}
#else
const WindowBackends* windowBackends(const std::filesystem::path&, std::string& why) {
    why = "this build has no window (SKYVANE_WINDOW=OFF)";
    return nullptr;
}
#endif

} // namespace skyvane
