#pragma once
// Where each frame's time step comes from: the real clock or a fixed step.
#include <chrono>
#include <cstdint>

namespace eng {

// Where frame time comes from: real in the app, a fixed step in tests and headless runs.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds the next frame covers.
    virtual double nextFrameTime() = 0;
    // The app was suspended: the next frame counts one nominal step, not the time away.
    virtual void skipElapsed() {}
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(double step = 1.0 / 60.0) : step_(step) {}
    double nextFrameTime() override { return step_; }
    void setStep(double step) { step_ = step; }
    double step() const { return step_; }

private:
    double step_;
};

class RealClock final : public Clock {
public:
    // Frames longer than maxStep (a hitch, a debugger pause) count as maxStep.
    explicit RealClock(double maxStep = 1.0 / 3.0) : maxStep_(maxStep), last_(std::chrono::steady_clock::now()) {}
    double nextFrameTime() override {
        const auto now = std::chrono::steady_clock::now();
        double dt = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        if (skip_) {
            skip_ = false;
            return kNominalStep;
        }
        return dt > maxStep_ ? maxStep_ : dt;
    }
    void skipElapsed() override { skip_ = true; }

    static constexpr double kNominalStep = 1.0 / 60.0;

private:
    double maxStep_;
    bool skip_ = false;
    std::chrono::steady_clock::time_point last_;
};

// What components read: the current frame's time step and the run time.
struct Time {
    float deltaTime = 0.0f;       // seconds since the previous frame
    double time = 0.0;            // seconds since the engine started, at this frame
    std::uint64_t frameCount = 0; // frames begun so far
};

} // namespace eng
