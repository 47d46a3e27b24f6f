#include "game/track/train.h"

#include <cmath>

#include "engine/audio/source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/track/travel.h"

namespace {
// Added on top of the run speed, so a train still moves when currentRunSpeed gives 0.
constexpr float kExtraSpeed = 30.0f;
constexpr float kTrainLimitZ = -100.0f;
// Silent this far from the bike's plane, ahead or behind.
constexpr float kFadePerUnit = 0.01f;
} // namespace

void Train::start() {
    source_ = gameObject().getComponent<eng::AudioSource>();
    if (!source_) eng::logWarning("Train '" + gameObject().name() + "' has no audio source; it runs silent");
}

void Train::update() {
    travel(*this, currentRunSpeed(warned_, "Train") + kExtraSpeed, kTrainLimitZ);
    if (source_) {
        const float z = transform().position().z;
        // Volume is 1 at z = 0, 0.5 at 50 or -50, and 0 from 100 outwards, so the train is already
        // silent when it reaches kTrainLimitZ.
        source_->setVolume(1.0f - eng::clamp01(std::fabs(z) * kFadePerUnit));
    }
}
