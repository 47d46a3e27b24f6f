/*
 * Flips a widget's horizontal layout when the language's direction changes. Enabling and the
 * language message both read the direction from the sheet and pass it to apply, which compares it
 * with the remembered state and then edits the rect and the grid in place.
 */
#include "game/localization/mirror_in_rtl.h"

#include "engine/core/engine.h"
#include "engine/i18n/localization.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"
#include "game/localization/localized_text.h"

std::span<const eng::Message> MirrorInRtl::messages() const {
    static const eng::Message table[] = {
        eng::message<&MirrorInRtl::ChangedLanguage>(eng::Localization::kChangedLanguage),
    };
    return table;
}

void MirrorInRtl::onEnable() { ChangedLanguage(engine().module<eng::Localization>().currentLanguage()); }

void MirrorInRtl::ChangedLanguage(eng::Language) {
    const std::string direction = engine().module<eng::Localization>().text(LocalizedText::LANGUAGE_ALLIGNMENT);
    apply(direction == "RTL");
}

void MirrorInRtl::apply(bool mirror) {
    // The steps below toggle, so a repeated call with the same direction would undo the mirroring.
    if (mirror == mirrored_) return;
    mirrored_ = mirror;
    // Mirroring is its own inverse, so the same steps put it back.
    if (auto* rt = gameObject().getComponent<eng::RectTransform>()) {
        // Saved before it is overwritten: anchors 0.1 to 0.3 become 0.7 to 0.9, with min still
        // below max.
        const float minX = rt->anchorMin.x;
        rt->anchorMin.x = 1.0f - rt->anchorMax.x;
        rt->anchorMax.x = 1.0f - minX;
        rt->pivot.x = 1.0f - rt->pivot.x;
        rt->anchoredPosition.x = -rt->anchoredPosition.x;
    }
    if (auto* grid = gameObject().getComponent<eng::GridLayout>()) {
        grid->rightToLeft = mirror;
        grid->childAlignment.x = 1.0f - grid->childAlignment.x;
        const float left = grid->paddingLeft;
        grid->paddingLeft = grid->paddingRight;
        grid->paddingRight = left;
    }
}
