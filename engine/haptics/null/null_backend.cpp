/*
 * Records pulses in place of vibrating, and installs that recorder as the haptics module's
 * backend.
 */
#include "engine/haptics/null/null_backend.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/haptics/haptics.h"

namespace eng {

NullHapticsBackend* NullHapticsBackend::of(Haptics& haptics) {
    return dynamic_cast<NullHapticsBackend*>(haptics.backend());
}

void NullHapticsBackend::pulse(const HapticPulse& p) {
    // At 4096 records the oldest 2048 go in one erase, so the survivors are shifted once per 2048
    // pulses, not on each.
    if (pulses_.size() >= kLimit) pulses_.erase(pulses_.begin(), pulses_.begin() + kLimit / 2);
    pulses_.push_back({p, engine_ ? engine_->time().time : 0.0});
}

NullHapticsBackend& addNullHaptics(Engine& engine) {
    auto backend = std::make_unique<NullHapticsBackend>(&engine);
    // Taken before the move, which leaves the pointer empty.
    NullHapticsBackend& b = *backend;
    engine.addModule<Haptics>(std::move(backend));
    return b;
}

} // namespace eng
