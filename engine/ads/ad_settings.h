#pragma once
// Where the game's advertising account settings and the local test network's behaviour come
// from. The application key and the zone id identify the game's account: they are read from
// the environment, and never logged or shown.
//
//   SKYVANE_ADS=reward|close-early|request-error|show-error|init-fail|none
//   SKYVANE_AD_APP_KEY=<70 lower-case letters>   SKYVANE_AD_ZONE_ID=<24 hex digits>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// How the local test network answers (see local_ad_network.h).
enum class LocalAdBehaviour { Reward, CloseEarly, RequestError, ShowError, InitFail };

// The local test network's own account: any game may use it, and only it accepts them.
inline constexpr const char* kLocalTestAppKey =
    "localtestnetworkapplicationkeyforskyvanedevelopmentbuildsandtestsalone";
inline constexpr const char* kLocalTestZoneId = "5f3c0de0a11ce0ffee000001";

struct AdSettings {
    std::string appKey = kLocalTestAppKey;
    std::string freeCoinZoneId = kLocalTestZoneId;
    // False for SKYVANE_ADS=none: the game runs with no network at all.
    bool network = true;
    LocalAdBehaviour behaviour = LocalAdBehaviour::Reward;
};

// "reward", "close-early", ... ; nothing for any other text.
std::optional<LocalAdBehaviour> parseLocalAdBehaviour(std::string_view text);

// The settings from the environment; what is unset keeps its default. An unknown SKYVANE_ADS
// value is logged and reads as "reward".
AdSettings adSettingsFromEnvironment();

// "****...c0de": all but the last four characters hidden, for log lines that name an id.
std::string maskedId(std::string_view id);

} // namespace eng
