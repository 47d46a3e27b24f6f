// Whether libdbus would autolaunch a session bus, as libdbus itself decides it, and the guard
// that stops it without changing what the player's environment says afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "engine/platform/sdl/session_bus.h"

namespace {

namespace fs = std::filesystem;

// The number of each kind also names its folder in runtimeWith: Socket lives in "1", LinkToSocket
// in "3".
enum class Bus { None, Socket, File, LinkToSocket };

// A runtime folder holding `bus` as the case says.
fs::path runtimeWith(Bus bus, const fs::path& root) {
    const fs::path dir = root / std::to_string(static_cast<int>(bus));
    const fs::path path = dir / "bus";
    // None and Socket each serve two cases. A second bind to the same path would fail, because the
    // first socket's file is still there.
    if (fs::exists(dir)) return dir; // made for an earlier case
    fs::create_directories(dir);
    if (bus == Bus::File) std::ofstream(path) << "x";
    if (bus == Bus::Socket || bus == Bus::LinkToSocket) {
        // For LinkToSocket the real socket sits next to the link, so the target is valid and the
        // link alone makes the difference.
        const fs::path socketPath = bus == Bus::Socket ? path : dir / "real-bus";
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socketPath.c_str());
        // Binding creates the socket's file, and closing the descriptor leaves it in place, so the
        // cases see a socket that nobody listens on.
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << socketPath;
        ::close(fd);
        if (bus == Bus::LinkToSocket) fs::create_symlink(socketPath, path);
    }
    return dir;
}

TEST(SessionBus, AutolaunchIsFoundWhereLibdbusWouldFork) {
    // Socket paths are short: a folder under /tmp, not the test's working folder.
    const fs::path root = fs::temp_directory_path() / ("skyvane-bus-" + std::to_string(::getpid()));
    fs::remove_all(root);
    struct Case {
        const char* what;
        std::optional<std::string> address;
        std::optional<Bus> runtime; // nullopt: XDG_RUNTIME_DIR unset
        bool autolaunches;
    };
    const Case cases[] = {
        {"an address is set", "unix:path=/run/user/1000/bus", std::nullopt, false},
        {"an address that fails still does not fork", "unix:path=/nowhere", Bus::None, false},
        {"nothing names a bus", std::nullopt, std::nullopt, true},
        {"an empty address reads as none", "", std::nullopt, true},
        {"the runtime folder's socket is the bus", std::nullopt, Bus::Socket, false},
        {"an empty address and the runtime socket", "", Bus::Socket, false},
        {"a runtime folder without a bus", std::nullopt, Bus::None, true},
        {"a plain file is no bus", std::nullopt, Bus::File, true},
        {"a link is not followed", std::nullopt, Bus::LinkToSocket, true},
    };
    for (const Case& c : cases) {
        // The cases describe their environment in a map, so the process's own variables neither
        // change nor affect the answer.
        std::map<std::string, std::string> env;
        if (c.address) env["DBUS_SESSION_BUS_ADDRESS"] = *c.address;
        if (c.runtime) env["XDG_RUNTIME_DIR"] = runtimeWith(*c.runtime, root).string();
        // Answers as getenv does: null for a missing name and "" for an empty one, a difference
        // the cases depend on. The pointer stays good while env is unchanged.
        const auto lookup = [&env](const char* name) -> const char* {
            const auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(eng::wouldAutolaunchSessionBus(lookup), c.autolaunches) << c.what;
    }
    fs::remove_all(root);
}

TEST(SessionBus, TheGuardHidesNoBusAndGivesTheEnvironmentBack) {
    const char* kName = "DBUS_SESSION_BUS_ADDRESS";
    const char* saved = std::getenv(kName);
    // Copied into a string because setenv and unsetenv below may invalidate the pointer getenv
    // returned.
    const std::optional<std::string> original = saved ? std::optional<std::string>(saved) : std::nullopt;
    // The runtime folder is taken away for the whole test: a real bus socket in it would count as
    // a bus, and the first guard would have nothing to prevent.
    const char* savedRuntime = std::getenv("XDG_RUNTIME_DIR");
    const std::optional<std::string> originalRuntime =
        savedRuntime ? std::optional<std::string>(savedRuntime) : std::nullopt;
    ::unsetenv("XDG_RUNTIME_DIR");

    ::unsetenv(kName);
    {
        const eng::NoBusAutolaunch guard;
        EXPECT_TRUE(guard.active());
        // The guard must put some value in place, and not an empty one, since an empty address
        // reads as none and would still autolaunch.
        ASSERT_NE(std::getenv(kName), nullptr);
        EXPECT_FALSE(eng::wouldAutolaunchSessionBus([](const char* n) { return std::getenv(n); }));
    }
    EXPECT_EQ(std::getenv(kName), nullptr) << "unset before, unset after";

    ::setenv(kName, "", 1);
    { const eng::NoBusAutolaunch guard; }
    // Unset and empty are different states to getenv, so the guard has to remember which one it
    // found.
    ASSERT_NE(std::getenv(kName), nullptr);
    EXPECT_STREQ(std::getenv(kName), "") << "empty before, empty after";

    ::setenv(kName, "unix:path=/run/user/1000/bus", 1);
    {
        const eng::NoBusAutolaunch guard;
        EXPECT_FALSE(guard.active());
        EXPECT_STREQ(std::getenv(kName), "unix:path=/run/user/1000/bus") << "a named bus is left alone";
    }

    if (original) ::setenv(kName, original->c_str(), 1);
    else ::unsetenv(kName);
    // No else is needed: the variable has been unset since the start of the test.
    if (originalRuntime) ::setenv("XDG_RUNTIME_DIR", originalRuntime->c_str(), 1);
}

} // namespace
