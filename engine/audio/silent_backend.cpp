/*
 * Simulates playback as a list of voices: start() appends one, advance() moves each by elapsed
 * time times pitch and erases those past their end. Whether a voice is playing is simply whether
 * it is still in the list, so a clip's end shows up at the next advance(), not between frames.
 */
#include "engine/audio/silent_backend.h"

#include <algorithm>
#include <cmath>

namespace eng {

VoiceId SilentAudioBackend::start(const VoiceStart& v) {
    if (!v.clip || !v.clip->playable()) return kNoVoice;
    // Growing the vector can move the voices, so pointers from find() don't outlive a start.
    Voice& voice = voices_.emplace_back();
    voice.id = nextId_++;
    if (nextId_ == kNoVoice) nextId_ = 1;
    voice.clip = v.clip;
    voice.settings = v.settings;
    voice.kind = v.kind;
    voice.source.assign(v.source);
    voice.lastTime = v.time;
    now_ = std::max(now_, v.time);
    return voice.id;
}

SilentAudioBackend::Voice* SilentAudioBackend::find(VoiceId id) {
    if (id == kNoVoice) return nullptr;
    for (Voice& v : voices_) {
        if (v.id == id) return &v;
    }
    return nullptr;
}

const SilentAudioBackend::Voice* SilentAudioBackend::findVoice(VoiceId id) const {
    return const_cast<SilentAudioBackend*>(this)->find(id);
}

void SilentAudioBackend::update(VoiceId id, const VoiceSettings& settings) {
    if (Voice* v = find(id)) v->settings = settings;
}

void SilentAudioBackend::stop(VoiceId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

bool SilentAudioBackend::playing(VoiceId id) const { return findVoice(id) != nullptr; }

float SilentAudioBackend::position(VoiceId id) const {
    const Voice* v = findVoice(id);
    return v ? static_cast<float>(v->position) : 0.0f;
}

void SilentAudioBackend::advance(double time) {
    now_ = time;
    for (Voice& v : voices_) {
        // A pitch set during a frame applies from that frame on, so the step uses the pitch
        // the voice had over it.
        const double dt = std::max(0.0, time - v.lastTime);
        v.lastTime = time;
        v.position += dt * static_cast<double>(v.settings.pitch);
        const double length = v.clip->length();
        // With a 2 second clip, 1.5 + 0.5 * 2 = 2.5 wraps to 0.5 when looping; otherwise the voice
        // is erased below. Playable clips have a positive length, so fmod never divides by zero.
        if (v.position >= length && v.settings.loop) v.position = std::fmod(v.position, length);
    }
    std::erase_if(voices_, [](const Voice& v) { return v.position >= v.clip->length(); });
}

} // namespace eng
