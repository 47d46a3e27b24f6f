#include "game/ui/ui_animation_loop.h"

#include "engine/core/det_math.h"
#include "engine/core/engine.h"
#include "game/data/player_settings.h"
#include "game/ui/ui_animation.h"

void UIAnimationLoop::start() {
    StartAnim.reset(gameObject().getComponent<UIAnimation>());
    InitScale = transform().localScale();
}

void UIAnimationLoop::update() {
    // An entrance that has not started or is running holds the pulse back.
    if (const UIAnimation* a = StartAnim.get(); a && a->Timer != 1.0f) return;
    // Under reduced motion the element rests at its own size.
    const auto* settings = Quarnel::Skyvane::DataAssets::PlayerSettings::of(engine());
    if (settings && settings->loopsStill()) {
        if (transform().localScale() != InitScale) transform().setLocalScale(InitScale);
        return;
    }
    timer += 2.0f * Speed * engine().time().deltaTime;
    transform().setLocalScale(InitScale * (1.0f + 0.1f * eng::det::sin(timer)));
}
