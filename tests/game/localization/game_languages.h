#pragma once
// The game's languages, given to the engine before any test runs, for tests that make a bare
// engine without the game's content (registerContent gives them too).
#include "game/localization/languages.h"

namespace game_languages {
inline const bool kSet = (Quarnel::Skyvane::useGameLanguages(), true);
} // namespace game_languages
