#include "game/ui/canvas_size_fix.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

void CanvasSizeFix::awake() {
    auto* rt = gameObject().getComponent<eng::RectTransform>();
    // The input module knows the screen from the first frame on; the UI module copies it.
    const eng::Input* in = engine().findModule<eng::Input>();
    const eng::UI* ui = engine().findModule<eng::UI>();
    if (!rt || (!in && !ui)) {
        eng::logWarning("CanvasSizeFix on '" + gameObject().name() + "' needs a RectTransform and a screen");
        return;
    }
    const float w = static_cast<float>(in ? in->screenWidth() : ui->screenWidth());
    const float h = static_cast<float>(in ? in->screenHeight() : ui->screenHeight());
    rt->sizeDelta = eng::Vec2(kHeight * w / h, kHeight);
}
