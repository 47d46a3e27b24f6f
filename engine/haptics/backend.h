#pragma once
// What the haptics module asks of a vibration device: one short pulse at a time. A pulse is
// fire-and-forget, so a device that cannot vibrate simply does nothing.
namespace eng {

struct HapticPulse {
    float strength = 1.0f; // 0 to 1
    int milliseconds = 0;
};

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void pulse(const HapticPulse& pulse) = 0;
};

} // namespace eng
