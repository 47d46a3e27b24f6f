/*
 * Moves, scales or turns its own transform once. With AutoPlay, start() records the resting value,
 * applies the start pose and schedules StartAnimation, which sets Play; update() then advances
 * Timer to 1 and poses the element by the curve's value.
 */
#include "game/ui/ui_animation.h"

#include "engine/core/transform.h"

namespace {
// The slide's offset, in the element's local space.
eng::Vec3 slideOffset(const eng::Transform& t) {
    // The offset turns with the element: unrotated it points 400 units along +x, rotated it
    // follows the element's own x axis.
    return t.localRotation() * eng::Vec3(UIAnimation::kSlideOffset, 0.0f, 0.0f);
}
} // namespace

std::span<const eng::Message> UIAnimation::messages() const {
    static const eng::Message table[] = {eng::message<&UIAnimation::StartAnimation>("StartAnimation")};
    return table;
}

void UIAnimation::start() {
    Timer = 0.0f;
    if (!AutoPlay) return;
    eng::Transform& t = transform();
    // The start pose is set before the delay, so the element does not wait at rest in full view.
    // The resting scale or position must be read before it is overwritten.
    switch (AnimType) {
    case AnimationTypes::Spin: t.setLocalRotation(eng::euler(0.0f, 90.0f, 0.0f)); break;
    case AnimationTypes::Grow:
        InitScale = t.localScale();
        t.setLocalScale(eng::Vec3(0.0f));
        break;
    case AnimationTypes::SlideIn:
        InitPosition = t.localPosition();
        t.setLocalPosition(InitPosition + slideOffset(t));
        break;
    case AnimationTypes::SlideOut:
    case AnimationTypes::Shrink: break;
    }
    invoke("StartAnimation", Delay);
}

void UIAnimation::StartAnimation() {
    Timer = 0.0f;
    Play = true;
    applyStartPose();
}

void UIAnimation::applyStartPose() {
    eng::Transform& t = transform();
    switch (AnimType) {
    case AnimationTypes::Spin: t.setLocalRotation(eng::euler(0.0f, 90.0f, 0.0f)); break;
    case AnimationTypes::Grow: t.setLocalScale(eng::Vec3(0.0f)); break;
    case AnimationTypes::SlideIn: t.setLocalPosition(InitPosition + slideOffset(t)); break;
    case AnimationTypes::SlideOut:
    case AnimationTypes::Shrink: break;
    }
}

void UIAnimation::update() {
    if (!Play) return;
    Timer += kStep;
    // The clamp to exactly 1 matters beyond the curve: UIAnimationLoop compares Timer with 1.0f to
    // learn that the entrance is over.
    if (Timer >= 1.0f) {
        Timer = 1.0f;
        Play = false;
    }
    applyPose(AnimCurve.evaluate(Timer));
}

void UIAnimation::applyPose(float c) {
    eng::Transform& t = transform();
    switch (AnimType) {
    // A curve value of 0 gives 90 degrees, 0.5 gives 45 and 1 gives 0.
    case AnimationTypes::Spin: t.setLocalRotation(eng::euler(0.0f, 90.0f - 90.0f * c, 0.0f)); break;
    case AnimationTypes::Grow: t.setLocalScale(InitScale * c); break;
    case AnimationTypes::SlideIn: {
        const eng::Vec3 offset = slideOffset(t);
        // Computed from the resting position, so errors do not add up. Unrotated, c = 0.25 leaves
        // 400 - 100 = 300 units to go.
        t.setLocalPosition(InitPosition + offset - offset * c);
        break;
    }
    case AnimationTypes::SlideOut:
    case AnimationTypes::Shrink: break;
    }
}
