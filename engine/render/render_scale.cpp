#include "engine/render/render_scale.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Cost is taken as proportional to the view's pixels (the square of the scale); shading is most
// of a frame on a phone or a software renderer. A drop aims a little under the budget, since
// part of a frame does not shrink with the view.
constexpr double kDropAim = 0.85;
// A drop is at least this much, so a small miss does not take many windows to mend.
constexpr float kMinDrop = 0.05f;
// Misses this many longest cool-downs apart count as new: the cool-down starts from its first
// length again.
constexpr double kForgetMissesAfter = 2.0;
} // namespace

RenderScale::RenderScale(const RenderScaleSettings& settings) : settings_(settings) { setScreen(width_, height_); }

void RenderScale::setSettings(const RenderScaleSettings& settings) {
    settings_ = settings;
    setScreen(width_, height_);
}

void RenderScale::fix(float scale) { fixed_ = scale > 0.0f ? std::min(scale, 1.0f) : 0.0f; }

void RenderScale::setScreen(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    const double pixels = double(width_) * double(height_);
    double capped = settings_.maxPixels > 0 ? std::sqrt(double(settings_.maxPixels) / pixels) : 1.0;
    // Sides are rounded to whole pixels, which can take the view a row or two over the cap.
    const auto side = [](int n, double s) { return double(std::max(1L, std::lround(double(n) * s))); };
    while (capped < 1.0 && capped > 0.0 &&
           side(width_, float(capped)) * side(height_, float(capped)) > double(settings_.maxPixels)) {
        capped -= 0.5 / double(std::max(width_, height_));
    }
    // A scale at the cap follows it (the frame times never asked for less); a lower one only
    // stays under it.
    const bool atCap = scale_ >= cap_;
    cap_ = std::max(std::min(float(capped), 1.0f), std::min(settings_.minScale, 1.0f));
    scale_ = atCap ? cap_ : std::clamp(scale_, std::min(settings_.minScale, cap_), cap_);
}

int RenderScale::scaled(int pixels) const {
    const float s = scale();
    return s >= 1.0f ? pixels : std::max(1, int(std::lround(double(pixels) * s)));
}

void RenderScale::addFrame(double ms) {
    if (fixed() || !(ms >= 0.0) || !std::isfinite(ms)) return;
    sinceMissMs_ += ms;
    coolDownLeftMs_ = std::max(0.0, coolDownLeftMs_ - ms);
    // One long frame (a scene load, a shader build) weighs as a missed frame, not as many.
    windowSumMs_ += std::min(ms, 2.0 * settings_.budgetMs);
    if (++windowCount_ < std::max(settings_.windowFrames, 1)) return;
    const double mean = windowSumMs_ / windowCount_;
    windowSumMs_ = 0.0;
    windowCount_ = 0;
    decide(mean);
}

void RenderScale::decide(double meanMs) {
    const double budget = settings_.budgetMs;
    const float floor = std::min(settings_.minScale, cap_);
    if (meanMs > budget * settings_.dropAbove) {
        if (scale_ <= floor) return;
        if (sinceMissMs_ > kForgetMissesAfter * settings_.retryAfterMaxMs) misses_ = 0;
        failedScale_ = failedScale_ > 0.0f ? std::min(failedScale_, scale_) : scale_;
        coolDownLeftMs_ =
            std::min(settings_.retryAfterMs * std::pow(2.0, std::min(misses_, 30)), settings_.retryAfterMaxMs);
        ++misses_;
        sinceMissMs_ = 0.0;
        const float aimed = scale_ * float(std::sqrt(budget * kDropAim / meanMs));
        scale_ = std::max(std::min(aimed, scale_ - kMinDrop), floor);
        return;
    }
    // The scale that missed held this time: it is no longer held back.
    if (failedScale_ > 0.0f && scale_ >= failedScale_) failedScale_ = 0.0f;
    float next = std::min(scale_ + settings_.raiseStep, cap_);
    // A scale that missed stays out of reach until its cool-down is over, and is then tried
    // again itself before anything above it.
    if (failedScale_ > 0.0f) next = std::min(next, coolDownLeftMs_ > 0.0 ? failedScale_ - kMinDrop : failedScale_);
    if (next <= scale_) return;
    const double ratio = double(next) / double(scale_);
    if (meanMs * ratio * ratio < budget * settings_.raiseBelow) scale_ = next;
}

} // namespace eng
