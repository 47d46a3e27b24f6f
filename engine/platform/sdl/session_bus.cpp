#include "engine/platform/sdl/session_bus.h"

#include <cstdlib>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace eng {

namespace {
constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";
// A path under a file, so it can never be a socket: the connection fails with ENOTDIR.
constexpr const char* kUnreachable = "unix:path=/dev/null/no-session-bus";
} // namespace

bool wouldAutolaunchSessionBus(const EnvironmentLookup& env) {
    // libdbus's own order: a set address (even one that fails: it never forks), then the
    // per-user socket, as lstat sees it.
    if (const char* address = env(kAddressVariable); address && *address) return false;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    const char* runtime = env("XDG_RUNTIME_DIR");
    if (!runtime) return true;
    struct stat st {};
    const std::string socket = std::string(runtime) + "/bus";
    return !(::lstat(socket.c_str(), &st) == 0 && st.st_uid == ::getuid() && S_ISSOCK(st.st_mode));
#else
    return false;
#endif
}

NoBusAutolaunch::NoBusAutolaunch() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (!wouldAutolaunchSessionBus([](const char* name) { return std::getenv(name); })) return;
    const char* before = std::getenv(kAddressVariable);
    wasEmpty_ = before != nullptr;
    active_ = ::setenv(kAddressVariable, kUnreachable, 1) == 0;
#endif
}

NoBusAutolaunch::~NoBusAutolaunch() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (!active_) return;
    if (wasEmpty_) ::setenv(kAddressVariable, "", 1);
    else ::unsetenv(kAddressVariable);
#endif
}

} // namespace eng
