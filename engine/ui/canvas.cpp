#include "engine/ui/canvas.h"

#include "engine/core/det_math.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace eng {

float Canvas::scaleFactorFor(Vec2 screen) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return 1.0f;
    }
    // The scale places every widget, so which one a recorded tap lands on: the same in every build.
    const float m = clamp01(matchWidthOrHeight);
    const float lw = det::log2(screen.x / referenceResolution.x);
    const float lh = det::log2(screen.y / referenceResolution.y);
    return det::exp2(lw + (lh - lw) * m);
}

void Canvas::onEnable() {
    if (registered_) return;
    if (UI* ui = engine().findModule<UI>()) {
        ui->add(*this);
        registered_ = true;
    }
}

void Canvas::onDisable() {
    if (!registered_) return;
    if (UI* ui = engine().findModule<UI>()) ui->remove(*this);
    registered_ = false;
}

void Canvas::onDestroy() { onDisable(); }

} // namespace eng
