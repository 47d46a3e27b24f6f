/*
 * Reads device settings from environment variables, afresh on each call, and logs opened links.
 */
#include "engine/platform/platform.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace eng {

Reachability reachabilityFromEnvironment() {
    const char* v = std::getenv("SKYVANE_NETWORK");
    // By default the network is there, as the local test ad network that serves videos is.
    if (!v) return Reachability::ViaLocalNetwork;
    const std::string_view s(v);
    if (s == "wifi" || s == "local") return Reachability::ViaLocalNetwork;
    if (s == "carrier" || s == "cellular") return Reachability::ViaCarrierData;
    // An empty value reads as not reachable without a warning, unlike an unset one, which returned
    // ViaLocalNetwork above. A misspelling such as "wfi" warns first.
    if (!s.empty() && s != "none") {
        logWarning("SKYVANE_NETWORK='" + std::string(s) + "' is unknown; the network reads as not reachable");
    }
    return Reachability::NotReachable;
}

namespace {
bool flagSet(const char* name, std::string_view on) {
    const char* v = std::getenv(name);
    // The null test must come first, since a string_view cannot be built from null. The match is
    // exact: "true" does not turn on a flag that expects "1".
    return v && std::string_view(v) == on;
}
} // namespace

bool updateWaitingFromEnvironment() { return flagSet("SKYVANE_UPDATE", "waiting"); }
bool reducedMotionFromEnvironment() { return flagSet("SKYVANE_REDUCED_MOTION", "1"); }

void logOpenUrl(std::string_view url) { logInfo("open url: " + std::string(url)); }

} // namespace eng
