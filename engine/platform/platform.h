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
// The device asks for less motion: SKYVANE_REDUCED_MOTION=1 (any other value or unset: no).
// Natively no system reports it, so every platform starts from this; the browser asks the page.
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
    // The player asked the system for less motion (the browser's prefers-reduced-motion).
    virtual bool prefersReducedMotion() const { return reducedMotionFromEnvironment(); }
};

} // namespace eng
