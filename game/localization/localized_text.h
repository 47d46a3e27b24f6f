#pragma once
// Keeps a text in the current language: its text from the sheet, the language's font and font
// size, and its left / right alignment flipped by the language's direction. Applied whenever
// the language changes and whenever its object is shown.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/i18n/language.h"
#include "engine/render/text_mesh.h"
#include "game/localization/localization_strategy.h"

struct LanguageFontSize {
    eng::Language languageCode = eng::Language::None;
    int fontsize = 0;
};

class LocalizedText : public eng::Component {
public:
    static constexpr const char* LANGUAGE_ALLIGNMENT = "LANGUAGE_ALLIGNMENT";
    // The language asset whose face a text takes.
    static constexpr const char* kFontAsset = "font";

    bool text = true;
    std::string textId;
    bool font = true;
    bool alignment = true;
    std::vector<LanguageFontSize> languageFontSizes;
    std::unique_ptr<LocalizationStrategy> locaclizedText;

    void onEnable() override;
    std::span<const eng::Message> messages() const override;

    void ChangedLanguage(eng::Language code);
    void SetLocalizedText();

    // The alignment a text gets in a language of direction `direction` ("LTR" or "RTL").
    static eng::TextAnchor remapAlignment(std::string_view direction, eng::TextAnchor current);
};
