#pragma once
// The headless audio backend: plays nothing, keeps time like SilentAudioBackend (a clip that does
// not loop ends after length / pitch seconds of run time) and records what was played.
//
// Tests set it up and read it back like this:
//
//   eng::NullAudioBackend& sound = eng::addNullAudio(engine);     // or, with the module already added:
//   eng::NullAudioBackend* sound = eng::NullAudioBackend::of(engine.module<eng::Audio>());
//   ...
//   EXPECT_EQ(sound.count(eng::AudioEvent::Kind::OneShot, "Button1"), 1u);
//   EXPECT_EQ(sound.events().back().listenerVolume, 0.0f);
//
// Events are recorded when the call reaches the backend, which is at the call itself. Each holds
// the voice's settings at that moment; the live settings of what is sounding are in voices().
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/silent_backend.h"

namespace eng {

class Audio;
class Engine;

struct AudioEvent {
    enum class Kind { Play, OneShot, Stop };
    Kind kind = Kind::Play;
    PooledString clip;   // clip name
    PooledString source; // name of the object whose source played it
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    float listenerVolume = 1.0f;
    double time = 0.0; // run time
};

const char* toString(AudioEvent::Kind kind);

class NullAudioBackend : public SilentAudioBackend {
public:
    // The backend of this module, or null when it has another one.
    static NullAudioBackend* of(Audio& audio);

    VoiceId start(const VoiceStart& voice) override;
    void stop(VoiceId voice) override;

    // Oldest first. A stop is recorded only for a voice that was still sounding.
    const std::vector<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    // Events of this kind, of this clip (empty: any clip).
    std::size_t count(AudioEvent::Kind kind, std::string_view clip = {}) const;
    // The latest event of this kind and clip (empty: any clip), or null.
    const AudioEvent* last(AudioEvent::Kind kind, std::string_view clip = {}) const;
    // Voices of this clip sounding now.
    std::size_t playingCount(std::string_view clip) const;

    // A long headless run keeps only the most recent events: past the limit the older half goes.
    // The log's room is taken at once, so recording never allocates once it is full.
    void setEventLimit(std::size_t limit) {
        eventLimit_ = limit < 2 ? 2 : limit;
        events_.reserve(eventLimit_);
    }

private:
    void record(AudioEvent::Kind kind, const Voice& voice, double time);

    std::vector<AudioEvent> events_;
    std::size_t eventLimit_ = 100000;
};

// Adds the Audio module with a NullAudioBackend and returns the backend.
NullAudioBackend& addNullAudio(Engine& engine);

} // namespace eng
