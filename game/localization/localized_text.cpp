/*
 * Fills a text widget or text mesh with the current language's string, font, size and side of
 * alignment. Enabling the object and the language-change message both lead to ChangedLanguage,
 * which looks the text up through SetLocalizedText when it has none yet, then applies the parts in
 * turn. The strategy object it finds is kept, so later switches go straight to applying.
 */
#include "game/localization/localized_text.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/i18n/localization.h"
#include "engine/ui/text.h"

namespace {

using eng::TextAnchor;

struct Remap {
    const char* direction;
    TextAnchor from;
    TextAnchor to;
};

// clang-format off
constexpr Remap kRemaps[] = {
    {"LTR", TextAnchor::UpperRight,  TextAnchor::UpperLeft},
    {"LTR", TextAnchor::MiddleRight, TextAnchor::MiddleLeft},
    {"LTR", TextAnchor::LowerRight,  TextAnchor::LowerLeft},
    {"RTL", TextAnchor::UpperLeft,   TextAnchor::UpperRight},
    {"RTL", TextAnchor::MiddleLeft,  TextAnchor::MiddleRight},
    {"RTL", TextAnchor::LowerLeft,   TextAnchor::LowerRight},
};
// clang-format on

} // namespace

// A pair without a row, such as a centred text or an unknown direction, comes back unchanged.
// "RTL" turns UpperLeft into UpperRight, and asking again with "RTL" finds no row, so repeated
// calls don't flip it back.
TextAnchor LocalizedText::remapAlignment(std::string_view direction, TextAnchor current) {
    for (const Remap& r : kRemaps) {
        if (direction == r.direction && current == r.from) return r.to;
    }
    return current;
}

std::span<const eng::Message> LocalizedText::messages() const {
    // Static because the returned span only points at the table.
    static const eng::Message table[] = {
        eng::message<&LocalizedText::ChangedLanguage>(eng::Localization::kChangedLanguage),
    };
    return table;
}

void LocalizedText::onEnable() { ChangedLanguage(engine().module<eng::Localization>().currentLanguage()); }

void LocalizedText::SetLocalizedText() {
    if (auto* widget = gameObject().getComponent<eng::Text>())
        locaclizedText = std::make_unique<LocalizedUIText>(*widget);
    // A text mesh wins over a widget on the same object.
    if (auto* mesh = gameObject().getComponent<eng::TextMesh>()) {
        locaclizedText = std::make_unique<LocalizedTextMesh>(*mesh);
    }
}

void LocalizedText::ChangedLanguage(eng::Language code) {
    if (!locaclizedText) SetLocalizedText();
    if (!locaclizedText) {
        eng::logError("LocalizedText on '" + gameObject().name() + "' has no text widget or text mesh to drive");
        return;
    }
    eng::Localization& service = engine().module<eng::Localization>();
    if (text) locaclizedText->SetText(service.text(textId));
    if (font) {
        if (const eng::LanguageAsset* a = service.asset(kFontAsset)) {
            if (a->kind == eng::LanguageAsset::Kind::Font) locaclizedText->SetFont(*a->font);
            else eng::logError(std::string("LocalizedText: the language's asset \"") + kFontAsset + "\" is not a font");
        }
    }
    // The first entry for the language wins; a language without an entry leaves the size as it
    // stands.
    for (const LanguageFontSize& s : languageFontSizes) {
        if (s.languageCode == code) {
            locaclizedText->SetFontSize(s.fontsize);
            break;
        }
    }
    if (alignment) {
        const std::string direction = service.text(LANGUAGE_ALLIGNMENT);
        locaclizedText->SetAlignment(remapAlignment(direction, locaclizedText->GetAlignment()));
    }
}
