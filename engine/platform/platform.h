#pragma once
// The device as the game sees it: links, the network state, the data folder, quitting.
#include <string>
#include <string_view>

#include "engine/core/module.h"

namespace eng {

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalNetwork };

// The network state the environment variable SKYVANE_NETWORK names, read the same way by every
// platform: unset, "wifi" or "local" (ViaLocalNetwork), "carrier" or "cellular"
// (ViaCarrierData); "none" or unknown (logged) is NotReachable. The ad network asks the same.
Reachability reachabilityFromEnvironment();
// Outside a browser, what a browser would say, for play and tests from the command line:
// SKYVANE_UPDATE=waiting (a newer build is ready) and SKYVANE_REDUCED_MOTION=1 (the player asks
// for less motion).
bool updateWaitingFromEnvironment();
bool reducedMotionFromEnvironment();
// The line every platform logs when the game opens a link: "open url: <link>".
void logOpenUrl(std::string_view url);

// What the game asks of the device: the network state, opening a link, quitting, where to save.
class Platform : public Module {
public:
    virtual Reachability reachability() const = 0;
    // Hands the link to the system (no shell); false when it could not.
    virtual bool openUrl(std::string_view url) = 0;
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
    // Per-user folder for saved progress, ending in '/'; empty when there is none.
    virtual std::string dataDirectory() const = 0;
    // The device's preferred language as a locale ("fa", "fa_IR", "en-US"); empty when unknown.
    virtual std::string deviceLanguage() const { return {}; }
    // A newer build of the game is ready on the device (a browser's offline copy has it
    // complete); the menus offer it. applyUpdate restarts into it, and does nothing when none
    // waits. Never asked mid-run: the game loses what is not saved.
    virtual bool updateWaiting() const { return false; }
    virtual void applyUpdate() {}
    // The player asks the system for less motion (a browser's prefers-reduced-motion).
    virtual bool prefersReducedMotion() const { return false; }
};

} // namespace eng
