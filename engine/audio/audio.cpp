/*
 * Stores the listener and bus volumes and passes playback through one backend, which the
 * constructor guarantees is non-null. The two gains travel differently: the listener gain goes
 * straight to the backend, while a bus volume stays here until sources read it into their voice
 * settings. Sources register once they have voices, which lets a bus change find them.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/silent_backend.h"
#include "engine/audio/source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

Audio::Audio(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
    backend_->setListenerGain(listenerVolume_);
    oneShots_.reserve(16);
    sounding_.reserve(64);
}

void Audio::setListenerVolume(float volume) {
    // std::clamp would hand a NaN straight through, since both of its comparisons are false.
    if (std::isnan(volume)) {
        logWarning("Audio: listener volume NaN ignored");
        return;
    }
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setListenerGain(listenerVolume_);
}

float Audio::busVolume(AudioBus bus) const {
    const int i = static_cast<int>(bus);
    return i >= 0 && i < static_cast<int>(AudioBus::Count) ? busVolumes_[i] : 1.0f;
}

void Audio::setBusVolume(AudioBus bus, float volume) {
    const int i = static_cast<int>(bus);
    if (i < 0 || i >= static_cast<int>(AudioBus::Count)) return;
    if (std::isnan(volume)) {
        logWarning("Audio: bus volume NaN ignored");
        return;
    }
    busVolumes_[i] = std::clamp(volume, 0.0f, 1.0f);
    for (AudioSource* s : sounding_) {
        if (s->bus() == bus) s->refreshVoices();
    }
}

void Audio::noteSounding(AudioSource& source) {
    if (std::find(sounding_.begin(), sounding_.end(), &source) == sounding_.end()) sounding_.push_back(&source);
}

// Order in sounding_ carries no meaning, so the last entry fills the gap. noteSounding() refuses
// duplicates, so removing one entry is enough.
void Audio::noteSilent(AudioSource& source) {
    const auto it = std::find(sounding_.begin(), sounding_.end(), &source);
    if (it == sounding_.end()) return;
    *it = sounding_.back();
    sounding_.pop_back();
}

void Audio::noteOneShot(const ClipPtr& clip) { oneShots_.push_back(clip); }

void Audio::frameBegin(Engine& engine) {
    oneShots_.clear();
    backend_->advance(engine.time().time);
}

} // namespace eng
