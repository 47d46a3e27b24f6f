/*
 * Logs what the silent simulation underneath accepts: start() and stop() let the base class do the
 * work and add an event copied from the voice's state. Refused starts and stops of unknown or
 * ended voices leave no event, because findVoice() gives null for them. The queries scan that log,
 * apart from playingCount(), which looks at the live voices.
 */
#include "engine/audio/null/null_backend.h"

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"

namespace eng {

const char* toString(AudioEvent::Kind kind) {
    switch (kind) {
    case AudioEvent::Kind::Play: return "play";
    case AudioEvent::Kind::OneShot: return "oneShot";
    case AudioEvent::Kind::Stop: return "stop";
    }
    return "?";
}

NullAudioBackend* NullAudioBackend::of(Audio& audio) { return dynamic_cast<NullAudioBackend*>(&audio.backend()); }

void NullAudioBackend::record(AudioEvent::Kind kind, const Voice& voice, double time) {
    // Drops half at once so that the costly shift of the vector is rare: at a limit of 100000 the
    // oldest 50000 go, and the next 50000 events append freely.
    if (events_.size() >= eventLimit_) events_.erase(events_.begin(), events_.begin() + eventLimit_ / 2);
    AudioEvent& e = events_.emplace_back();
    e.kind = kind;
    e.clip = voice.clip->name;
    e.source = voice.source;
    e.volume = voice.settings.volume;
    e.pitch = voice.settings.pitch;
    e.loop = voice.settings.loop;
    e.listenerVolume = listenerGain();
    e.time = time;
}

VoiceId NullAudioBackend::start(const VoiceStart& v) {
    const VoiceId id = SilentAudioBackend::start(v);
    if (const Voice* voice = findVoice(id)) {
        record(v.kind == VoiceKind::OneShot ? AudioEvent::Kind::OneShot : AudioEvent::Kind::Play, *voice, v.time);
    }
    return id;
}

void NullAudioBackend::stop(VoiceId id) {
    // Stops carry no time; the backend hears the run time at the start of every frame.
    if (const Voice* voice = findVoice(id)) record(AudioEvent::Kind::Stop, *voice, now());
    // This erases the voice, so the event had to be copied from it beforehand.
    SilentAudioBackend::stop(id);
}

std::size_t NullAudioBackend::count(AudioEvent::Kind kind, std::string_view clip) const {
    std::size_t n = 0;
    for (const AudioEvent& e : events_) n += (e.kind == kind && (clip.empty() || e.clip == clip)) ? 1 : 0;
    return n;
}

const AudioEvent* NullAudioBackend::last(AudioEvent::Kind kind, std::string_view clip) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
        // The pointer leads into events_ and holds only until the next recorded event or
        // clearEvents().
        if (it->kind == kind && (clip.empty() || it->clip == clip)) return &*it;
    }
    return nullptr;
}

std::size_t NullAudioBackend::playingCount(std::string_view clip) const {
    std::size_t n = 0;
    for (const Voice& v : voices()) n += v.clip->name == clip ? 1 : 0;
    return n;
}

NullAudioBackend& addNullAudio(Engine& engine) {
    auto backend = std::make_unique<NullAudioBackend>();
    // Taken before the move empties the pointer; the object itself stays where it is on the heap.
    NullAudioBackend& ref = *backend;
    engine.addModule<Audio>(std::move(backend));
    return ref;
}

} // namespace eng
