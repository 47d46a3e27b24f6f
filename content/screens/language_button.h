#pragma once
// The language button: the current language's flag and name; a press steps to the next one.
#include "content/screens/ui_kit.h"

class LanguageSwitcher;

namespace Quarnel::Skyvane::Content {

// English, then Persian. Place it on any screen; it restores the stored choice when it starts.
LanguageSwitcher& placeLanguageButton(eng::Engine& e, eng::GameObject& parent, const Place& p);

} // namespace Quarnel::Skyvane::Content
