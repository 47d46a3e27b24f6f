#pragma once
// The headless haptics backend: vibrates nothing and records every pulse with the run time it
// was sent at, so tests read what a player would have felt.
#include <cstddef>
#include <vector>

#include "engine/haptics/backend.h"

namespace eng {

class Engine;
class Haptics;

struct RecordedPulse {
    HapticPulse pulse;
    double time = 0.0; // run time
};

class NullHapticsBackend : public HapticsBackend {
public:
    // The log's room is taken at once, so recording never allocates in a run.
    explicit NullHapticsBackend(const Engine* engine = nullptr) : engine_(engine) { pulses_.reserve(kLimit); }
    // The backend of this module, or null when it has another one.
    static NullHapticsBackend* of(Haptics& haptics);

    void pulse(const HapticPulse& pulse) override;
    const std::vector<RecordedPulse>& pulses() const { return pulses_; }
    void clear() { pulses_.clear(); }

    // A long headless run keeps the latest pulses only: past the limit the older half goes.
    static constexpr std::size_t kLimit = 4096;

private:
    const Engine* engine_ = nullptr;
    std::vector<RecordedPulse> pulses_;
};

// Adds the Haptics module with a NullHapticsBackend and returns the backend.
NullHapticsBackend& addNullHaptics(Engine& engine);

} // namespace eng
