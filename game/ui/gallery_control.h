#pragma once
// The "UIGallery" scene's driver: every few seconds it refills the progress bar, moves the page
// dot on and fires the particle burst, and its buttons do the same at once; its immediate-mode
// hook shows the drawing helpers (shadowed labels, a texture row, the run time as text).
#include <span>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"

namespace eng {
class ParticleBurst;
class RectTransform;
} // namespace eng
class ProgressBar;
class ScrollPoints;

namespace Quarnel::Skyvane::UI {

class GalleryControl : public eng::Component {
public:
    static constexpr float kCycle = 2.0f; // seconds between automatic steps

    eng::Ref<ProgressBar> m_Bar;
    eng::Ref<ScrollPoints> m_Dots;
    eng::Ref<eng::ParticleBurst> m_Burst;
    eng::Ref<eng::RectTransform> m_BurstAt;
    eng::TexturePtr m_RowTexture;
    bool m_Portrait = false; // the helpers go under the stacked panels

    void update() override;
    void onGUI() override;

    void BtnFill();
    void BtnNextDot();
    void BtnBurst();

private:
    float nextStep_ = kCycle;
};

} // namespace Quarnel::Skyvane::UI
