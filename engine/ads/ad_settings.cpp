/*
 * Builds the ad settings by laying environment values over the defaults, and masks ids for
 * logging.
 */
#include "engine/ads/ad_settings.h"

#include <cstdlib>

#include "engine/core/log.h"

namespace eng {

std::optional<LocalAdBehaviour> parseLocalAdBehaviour(std::string_view text) {
    if (text == "reward") return LocalAdBehaviour::Reward;
    if (text == "close-early") return LocalAdBehaviour::CloseEarly;
    if (text == "request-error") return LocalAdBehaviour::RequestError;
    if (text == "show-error") return LocalAdBehaviour::ShowError;
    if (text == "init-fail") return LocalAdBehaviour::InitFail;
    return std::nullopt;
}

AdSettings adSettingsFromEnvironment() {
    AdSettings s;
    // A variable that is set but empty counts as unset, here and for the two below.
    if (const char* mode = std::getenv("SKYVANE_ADS"); mode && *mode) {
        // Tested before parsing, because "none" is not a behaviour and would otherwise be reported
        // as unknown.
        if (std::string_view(mode) == "none") {
            s.network = false;
        } else if (auto b = parseLocalAdBehaviour(mode)) {
            s.behaviour = *b;
        } else {
            // Only the warning happens here: the behaviour keeps its default, Reward.
            logWarning(std::string("SKYVANE_ADS: unknown value '") + mode +
                     "' (expected reward, close-early, request-error, show-error, init-fail or none); using reward");
        }
    }
    if (const char* key = std::getenv("SKYVANE_AD_APP_KEY"); key && *key) s.appKey = key;
    if (const char* zone = std::getenv("SKYVANE_AD_ZONE_ID"); zone && *zone) s.freeCoinZoneId = zone;
    return s;
}

std::string maskedId(std::string_view id) {
    std::string out(id);
    // An id of four characters or fewer is hidden whole, since keeping four would reveal all of
    // it: "abcdef" becomes "**cdef", "abcd" becomes "****".
    const std::size_t keep = out.size() > 4 ? 4 : 0;
    for (std::size_t i = 0; i + keep < out.size(); ++i) out[i] = '*';
    return out;
}

} // namespace eng
