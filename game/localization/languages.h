#pragma once
// The game's languages, one row each, in the order the language button steps through them. A
// code names the language's sheet (content/assets/Languages/<CODE>_Main.xml, or rtl/ for one
// written right to left), its asset folder (Languages/Assets/<CODE>/: font.font, pictures) and the
// stored choice; its button name and flag are its row in content/screens/language_button.cpp.
// docs/languages.md walks through adding one.
#include <iterator>
#include <string_view>

#include "engine/i18n/language.h"

namespace Quarnel::Skyvane {

inline constexpr const char* kLanguageCodes[] = {"EN", "FA"};

// The languages game code names, by their place in kLanguageCodes.
namespace Languages {
inline constexpr eng::Language EN = eng::languageAt(0);
inline constexpr eng::Language FA = eng::languageAt(1);
} // namespace Languages
static_assert(std::string_view(kLanguageCodes[static_cast<int>(Languages::EN) - 1]) == "EN");
static_assert(std::string_view(kLanguageCodes[static_cast<int>(Languages::FA) - 1]) == "FA");

// Gives the engine the game's languages; a start (and a test engine with the game's content)
// calls it before the localization module first chooses a language.
inline void useGameLanguages() { eng::setLanguages(kLanguageCodes); }

} // namespace Quarnel::Skyvane
