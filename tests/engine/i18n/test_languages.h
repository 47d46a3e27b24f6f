#pragma once
// The languages the engine's tests name, as a game would give them; set before any test runs.
#include "engine/i18n/language.h"

namespace test_languages {
inline constexpr const char* kCodes[] = {"EN", "FA"};
inline constexpr eng::Language EN = eng::languageAt(0);
inline constexpr eng::Language FA = eng::languageAt(1);
inline const bool kSet = (eng::setLanguages(kCodes), true);
} // namespace test_languages
