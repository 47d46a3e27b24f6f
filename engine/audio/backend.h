#pragma once
// What the audio module asks of a sound device. A voice is one playing clip; the module names
// voices by id and never touches device objects, so a null twin can stand in headless.
#include <cstdint>
#include <string_view>

#include "engine/audio/clip.h"

namespace eng {

// 0 is "no voice": a backend that cannot start a sound returns it, and every call ignores it.
using VoiceId = std::uint32_t;
constexpr VoiceId kNoVoice = 0;

// A source's own clip, or a fire-and-forget one-shot mixed over it.
enum class VoiceKind { Clip, OneShot };

struct VoiceSettings {
    float volume = 1.0f; // gain before the listener volume; one-shots carry their scale in it
    float pitch = 1.0f;  // playback rate, >= 0
    bool loop = false;
};

struct VoiceStart {
    ClipPtr clip; // playable (the module checks)
    VoiceSettings settings;
    VoiceKind kind = VoiceKind::Clip;
    std::string_view source; // name of the object playing it, for logs
    double time = 0.0;       // run time at the start
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual VoiceId start(const VoiceStart& voice) = 0;
    virtual void update(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void stop(VoiceId voice) = 0;
    // False once the voice has ended (a clip that does not loop ends by itself) or was stopped.
    virtual bool playing(VoiceId voice) const = 0;
    // Seconds into the clip; 0 for a voice that is not playing.
    virtual float position(VoiceId voice) const = 0;
    // Master gain over every voice.
    virtual void setListenerGain(float gain) = 0;
    // Once per frame, before the frame's hooks, with that frame's run time: reclaim finished
    // voices (a simulated backend also moves its voices on).
    virtual void advance(double time) = 0;
    // Makes ready what the backend needs to start `clip` later (a device's copy of its samples),
    // so its first start costs that frame nothing. Backends that need nothing ignore it.
    virtual void prepare(const ClipPtr& clip) { (void)clip; }
};

} // namespace eng
