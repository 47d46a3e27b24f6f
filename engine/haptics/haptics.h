#pragma once
// The haptics module: short vibration pulses on a device (a phone's motor, a game pad's rumble,
// the browser's navigator.vibrate), switched off as a whole by the player's setting.
//
//   engine.addModule<Haptics>(std::make_unique<SdlHapticsBackend>());   // in the app
//   eng::NullHapticsBackend& pulses = eng::addNullHaptics(engine);      // headless, recorded
//
// A pulse reaches the backend at once; the pulses sent in a frame are kept until the next frame
// begins, for the trace.
#include <memory>
#include <span>
#include <vector>

#include "engine/core/module.h"
#include "engine/haptics/backend.h"

namespace eng {

class Haptics : public Module {
public:
    // Without a backend pulses go nowhere but are still counted for the frame.
    explicit Haptics(std::unique_ptr<HapticsBackend> backend = nullptr);

    bool enabled() const { return enabled_; }
    // Off: every pulse is dropped before it reaches the device.
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Strength is clamped to [0, 1] and the length to [1, 1000] ms; a NaN strength is dropped.
    void pulse(float strength, int milliseconds);
    std::span<const HapticPulse> pulsesThisFrame() const { return frame_; }

    HapticsBackend* backend() { return backend_.get(); }

    void frameBegin(Engine& engine) override;

private:
    std::unique_ptr<HapticsBackend> backend_;
    std::vector<HapticPulse> frame_;
    bool enabled_ = true;
};

} // namespace eng
