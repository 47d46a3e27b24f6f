/*
 * Holds a backend at all times, a silent one if none was given, so the other methods call it
 * unchecked.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/silent_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

Audio::Audio(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
    backend_->setListenerGain(listenerVolume_);
    oneShots_.reserve(16);
}

void Audio::setListenerVolume(float volume) {
    // std::clamp would hand NaN straight through, because both of its comparisons come out false,
    // so NaN is turned away first.
    if (std::isnan(volume)) {
        logWarning("Audio: listener volume NaN ignored");
        return;
    }
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setListenerGain(listenerVolume_);
}

void Audio::noteOneShot(const ClipPtr& clip) { oneShots_.push_back(clip); }

void Audio::frameBegin(Engine& engine) {
    oneShots_.clear();
    backend_->advance(engine.time().time);
}

} // namespace eng
