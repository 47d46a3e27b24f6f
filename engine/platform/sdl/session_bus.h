#pragma once
// Whether a process started now would find a D-Bus session bus, and a guard that keeps libdbus
// from starting one. SDL_Init asks libdbus for the session bus (for the screensaver and input
// methods); where the environment names none and the per-user socket is not there, libdbus
// forks `dbus-launch --autolaunch` to start a bus, which costs the start a fork and, at best,
// leaves a bus with neither on it. A fork beside other threads is also what could leave the
// child waiting on a lock another thread held. A desktop session names its bus one of the two
// ways libdbus looks first, so nothing changes where there is one; what is given up is a bus an
// earlier autolaunch registered on the X display alone (a program started over ssh into a
// session that named none), without which SDL runs as it does wherever there is no bus.
#include <functional>
#include <string>

namespace eng {

using EnvironmentLookup = std::function<const char*(const char*)>;

// True when libdbus, asked for the session bus, would autolaunch one: DBUS_SESSION_BUS_ADDRESS
// is unset or empty and $XDG_RUNTIME_DIR/bus is not a socket of this user.
bool wouldAutolaunchSessionBus(const EnvironmentLookup& env);

// While it lives, a process that would autolaunch a session bus shows libdbus one that cannot
// be reached instead (it fails at once, with no fork); the player's environment comes back
// with it.
// Environment changes are not thread-safe: make it before any other thread starts.
class NoBusAutolaunch {
public:
    NoBusAutolaunch();
    ~NoBusAutolaunch();
    NoBusAutolaunch(const NoBusAutolaunch&) = delete;
    NoBusAutolaunch& operator=(const NoBusAutolaunch&) = delete;
    bool active() const { return active_; }

private:
    bool active_ = false;
    bool wasEmpty_ = false; // set to "", which libdbus reads as unset
};

} // namespace eng
