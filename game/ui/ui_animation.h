#pragma once
// A screen element's one-shot entrance: slide in from the right, grow from nothing or spin in
// about the vertical axis, shaped by a curve, after a delay. The motion advances a fixed 0.04
// per frame, not by frame time, so it lasts 25 frames at any frame rate.
#include <cstdint>
#include <span>

#include "engine/core/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

enum class AnimationTypes : std::int32_t {
    SlideIn = 0,
    SlideOut = 1, // the timer runs; the pose does not change
    Grow = 2,
    Shrink = 3, // the timer runs; the pose does not change
    Spin = 4,
};

class UIAnimation : public eng::Component {
public:
    static constexpr float kStep = 0.04f;
    static constexpr float kSlideOffset = 400.0f;

    float Timer = 0.0f;
    eng::Vec3 InitPosition{0.0f};
    eng::Vec3 InitScale{0.0f};
    float Speed = 1.0f; // kept for the editor; nothing reads it
    float Delay = 0.0f;
    eng::AnimationCurve AnimCurve = eng::AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f);
    AnimationTypes AnimType = AnimationTypes::SlideIn;
    bool Play = false;
    bool AutoPlay = true;

    void start() override;
    void update() override;
    std::span<const eng::Message> messages() const override;

    // Starts the motion from its start pose (the delayed call "StartAnimation" reaches it).
    void StartAnimation();

private:
    void applyStartPose();
    void applyPose(float c);
};
