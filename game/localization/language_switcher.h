#pragma once
// Shows the current language's flag and name; its button steps through the offered languages
// in order and remembers the choice in the key-value store.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/i18n/language.h"
#include "engine/ui/sprite.h"

namespace eng {
class Image;
class Text;
} // namespace eng

struct LanguageData {
    eng::Language code = eng::Language::None;
    std::string name;
    eng::Sprite flag;
};

class LanguageSwitcher : public eng::Component {
public:
    static constexpr const char* CurrentLanguageKey = "CURRENT_LANGUAGE";

    std::vector<LanguageData> languageInfos;
    eng::Image* languageFlagPreview = nullptr;
    eng::Text* languageNamePreview = nullptr;

    void start() override { LoadLanguage(); }
    // Shown again (another screen's button may have switched meanwhile): the current language.
    void onEnable() override;

    void LoadLanguage();
    void SelectNextLanguage();
    void DisplayLanguageFlag(const eng::Sprite& flag, const std::string& name);
};
