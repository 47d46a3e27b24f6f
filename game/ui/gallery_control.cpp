/*
 * Steps the gallery's widgets on a timer and draws the immediate-mode samples. The timer calls the
 * same methods as the buttons, so a click changes the same widgets but leaves the schedule alone.
 * Each widget is looked up through its Ref on use and skipped when gone.
 */
#include "game/ui/gallery_control.h"

#include <chrono>

#include "engine/core/engine.h"
#include "engine/ui/particle_burst.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/general_helper.h"
#include "game/ui/progress_bar.h"
#include "game/ui/scroll_points.h"

namespace Quarnel::Skyvane::UI {

void GalleryControl::update() {
    if (engine().time().time < nextStep_) return;
    // Adding the cycle, not restarting from now, keeps the beat; after a long frame the missed
    // steps run one per frame until caught up.
    nextStep_ += kCycle;
    BtnFill();
    BtnNextDot();
    BtnBurst();
}

void GalleryControl::BtnFill() {
    // Full, then a third, then full again: the slide both ways and the tint's whole range.
    if (ProgressBar* bar = m_Bar.get()) bar->Amount = bar->Amount > 0.5f ? 0.3f : 1.0f;
}

void GalleryControl::BtnNextDot() {
    // The Count test keeps % from dividing by zero; with 5 dots, 4 wraps to 0.
    if (ScrollPoints* dots = m_Dots.get()) dots->CurrentPoint = dots->Count > 0 ? (dots->CurrentPoint + 1) % dots->Count : 0;
}

void GalleryControl::BtnBurst() {
    eng::ParticleBurst* burst = m_Burst.get();
    if (!burst) return;
    if (eng::RectTransform* at = m_BurstAt.get()) burst->playAt(*at);
    else burst->play();
}

void GalleryControl::onGUI() {
    // In screen fractions, y down: beside the panels on a wide screen, under them on a tall one.
    struct Spots {
        eng::Vec2 captionAt, captionSize;
        eng::Rect time;
        eng::Vec2 rowAt, rowSize, rowStep;
    };
    static constexpr Spots kWide{{0.75f, 0.56f}, {0.4f, 0.06f},  {0.6f, 0.62f, 0.3f, 0.06f},
                                 {0.62f, 0.72f}, {0.03f, 0.05f}, {0.045f, 0.0f}};
    static constexpr Spots kTall{{0.5f, 0.785f},  {0.9f, 0.026f}, {0.1f, 0.812f, 0.8f, 0.026f},
                                 {0.18f, 0.868f}, {0.07f, 0.03f}, {0.095f, 0.0f}};
    const Spots& s = m_Portrait ? kTall : kWide;
    GeneralHelper::DrawShadowTextFactorCenter(s.captionAt, s.captionSize, "Immediate-mode helpers",
                                              {1.0f, 0.85f, 0.3f, 1.0f});
    const std::chrono::duration<double> t(engine().time().time);
    GeneralHelper::DrawShadowTextFactor(s.time, "Time " + GeneralHelper::TimeToString(t), {1.0f, 1.0f, 1.0f, 1.0f});
    // Centres step on from rowAt: in the wide layout the seventh sits at x = 0.62 + 6 × 0.045 =
    // 0.89.
    GeneralHelper::DrawTextureQue(s.rowAt, s.rowSize, s.rowStep, 7, m_RowTexture.get());
}

} // namespace Quarnel::Skyvane::UI
