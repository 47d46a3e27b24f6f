/*
 * Draws one texture per page, choosing the selected image for the current one and stepping right
 * by a fixed space.
 */
#include "game/ui/scroll_points.h"

#include "engine/core/transform.h"
#include "engine/ui/gui.h"
#include "game/ui/general_helper.h"

void ScrollPoints::onGUI() {
    eng::gui::setDepth(kDepth);
    if (Count > 0) {
        const eng::Vec3 p = transform().position();
        const eng::Vec3 s = transform().localScale();
        // Half the row's span to the left: centre 0.5, Space 0.1 and 4 dots give 0.35, 0.45, 0.55,
        // 0.65.
        float x = p.x - Space * static_cast<float>(Count - 1) / 2.0f;
        for (int i = 0; i < Count; ++i) {
            const eng::TexturePtr& image = i == CurrentPoint ? SelectedPointImage : NormalPointImage;
            GeneralHelper::DrawCenterTextureFactor({x, p.y}, {s.x, s.y}, image.get());
            x += Space;
        }
    }
    eng::gui::setColor({1.0f, 1.0f, 1.0f, 1.0f});
}
