#include "game/ui/ui_animation_loop.h"

#include "engine/core/det_math.h"
#include "engine/core/engine.h"
#include "game/ui/ui_animation.h"

void UIAnimationLoop::start() {
    StartAnim.reset(gameObject().getComponent<UIAnimation>());
    InitScale = transform().localScale();
}

void UIAnimationLoop::update() {
    // An entrance that has not started or is running holds the pulse back.
    if (const UIAnimation* a = StartAnim.get(); a && a->Timer != 1.0f) return;
    timer += 2.0f * Speed * engine().time().deltaTime;
    transform().setLocalScale(InitScale * (1.0f + 0.1f * eng::det::sin(timer)));
}
