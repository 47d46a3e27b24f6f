/*
 * Drops a pulse that is disabled or NaN, clamps the rest, then keeps it for the frame and hands it
 * to the backend if there is one.
 */
#include "engine/haptics/haptics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace eng {

Haptics::Haptics(std::unique_ptr<HapticsBackend> backend) : backend_(std::move(backend)) { frame_.reserve(8); }

void Haptics::pulse(float strength, int milliseconds) {
    if (!enabled_) return;
    // std::clamp would return NaN unchanged, so it is caught first.
    if (std::isnan(strength)) {
        logWarning("Haptics: pulse strength NaN ignored");
        return;
    }
    const HapticPulse p{std::clamp(strength, 0.0f, 1.0f), std::clamp(milliseconds, 1, 1000)};
    frame_.push_back(p);
    if (backend_) backend_->pulse(p);
}

void Haptics::frameBegin(Engine&) { frame_.clear(); }

} // namespace eng
