#pragma once
// The language button: the current language's flag and name; a press steps to the next one.
#include "content/screens/ui_kit.h"

class LanguageSwitcher;

namespace Quarnel::Skyvane::Content {

// Makes a button made by button() the language switcher: English, then Persian, its caption
// showing the language's name beside a flag. `alsoRun` (when set) runs before each switch. The
// switcher restores the stored choice when it starts.
LanguageSwitcher& makeLanguageSwitcher(eng::Engine& e, eng::Button& button, eng::ClickHandler alsoRun = {});
// A new language button on any screen.
LanguageSwitcher& placeLanguageButton(eng::Engine& e, eng::GameObject& parent, const Place& p);

} // namespace Quarnel::Skyvane::Content
