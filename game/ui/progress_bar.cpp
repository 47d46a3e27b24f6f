/*
 * Eases the shown fill toward its target each frame, then draws the background and, over it, the
 * tinted part of the fill.
 */
#include "game/ui/progress_bar.h"

#include "engine/core/engine.h"
#include "engine/ui/gui.h"

// Starts settled, so the bar does not glide in from the default 0.5.
void ProgressBar::start() { TempAmount = Amount; }

// A 0.02 s frame closes 0.02 * 3 = 6 percent of the gap: from 0 toward 1, first 0.06, then 0.1164.
void ProgressBar::update() { TempAmount += engine().time().deltaTime * 3.0f * (Amount - TempAmount); }

void ProgressBar::onGUI() {
    eng::gui::setDepth(kDepth);
    const float W = static_cast<float>(eng::gui::screenWidth());
    const float H = static_cast<float>(eng::gui::screenHeight());
    const eng::Vec3 p = transform().position();
    const eng::Vec3 s = transform().localScale();
    const eng::Rect bar{(p.x - s.x / 2) * W, (p.y - s.y / 2) * H, s.x * W, s.y * H};
    eng::gui::texture(bar, BarBack1.get());
    const float t = TempAmount;
    eng::gui::setColor({EndColor.r + (StartColor.r - EndColor.r) * t, EndColor.g + (StartColor.g - EndColor.g) * t,
                        EndColor.b + (StartColor.b - EndColor.b) * t, EndColor.a + (StartColor.a - EndColor.a) * t});
    if (Vertical) {
        // The far edge stays put: with height 200 and t 0.25 the fill starts at bar.y + 150 and is
        // 50 high.
        eng::gui::textureWithTexCoords({bar.x, bar.y + bar.height * (1.0f - t), bar.width, bar.height * t}, Bar1.get(),
                                       {0.0f, 0.0f, 1.0f, t});
    } else {
        eng::gui::textureWithTexCoords({bar.x, bar.y, bar.width * t, bar.height}, Bar1.get(), {0.0f, 0.0f, t, 1.0f});
    }
    // Back to white so the tint does not carry over to later drawing.
    eng::gui::setColor({1.0f, 1.0f, 1.0f, 1.0f});
}
