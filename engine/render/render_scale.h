#pragma once
// The share of the screen's resolution the 3D view is drawn at. Shading cost grows with pixels,
// and phones have many: the view is drawn smaller and scaled up, while screens and text stay at
// the screen's own resolution. The scale starts at a pixel cap and then follows the measured
// frame time. It moves only on a clear miss (down) or clear headroom (up), and a scale that
// missed is not tried again until a cool-down passes (doubling with each miss), so it settles
// instead of pumping between two sizes.
#include <cstdint>

namespace eng {

struct RenderScaleSettings {
    double budgetMs = 1000.0 / 60.0;     // a frame's time: update, draw and present
    std::int64_t maxPixels = 1280 * 720; // the view's pixels at most, whatever the screen
    float minScale = 0.5f;               // blurrier than this is worse than a slow frame
    int windowFrames = 30;               // frames averaged for one decision
    double dropAbove = 1.10;             // down when the mean frame exceeds budget x this
    double raiseBelow = 0.80;            // up when the next step's predicted frame is under budget x this
    float raiseStep = 0.1f;              // one step up; a drop goes as far as the cost model says
    double retryAfterMs = 2000.0;        // first cool-down of a scale that missed
    double retryAfterMaxMs = 64000.0;    // the cool-down stops doubling here
};

class RenderScale {
public:
    explicit RenderScale(const RenderScaleSettings& settings = {});

    const RenderScaleSettings& settings() const { return settings_; }
    // New limits; the scale is brought within them at once.
    void setSettings(const RenderScaleSettings& settings);

    // A fixed scale in (0, 1] (`--render-scale`): frame times no longer move it and the pixel cap
    // does not apply. 0 goes back to the automatic scale.
    void fix(float scale);
    bool fixed() const { return fixed_ > 0.0f; }

    // The screen's size in pixels; a larger screen lowers the scale to the cap at once.
    void setScreen(int width, int height);
    // One frame's time in milliseconds, without time spent waiting for the frame pacer.
    void addFrame(double ms);

    float scale() const { return fixed() ? fixed_ : scale_; }
    // The highest automatic scale on this screen: the pixel cap's, at most 1.
    float capScale() const { return cap_; }
    // The view's size in pixels at the current scale: at least 1 x 1.
    int viewWidth() const { return scaled(width_); }
    int viewHeight() const { return scaled(height_); }

private:
    int scaled(int pixels) const;
    void decide(double meanMs);

    RenderScaleSettings settings_;
    int width_ = 1280;
    int height_ = 720;
    float fixed_ = 0.0f;
    float cap_ = 1.0f;
    float scale_ = 1.0f;
    double windowSumMs_ = 0.0;
    int windowCount_ = 0;
    // The lowest scale that missed and has not held since, and how long it stays out of reach.
    float failedScale_ = 0.0f;
    double coolDownLeftMs_ = 0.0;
    int misses_ = 0;
    double sinceMissMs_ = 0.0;
};

} // namespace eng
