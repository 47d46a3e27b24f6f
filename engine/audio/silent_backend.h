#pragma once
// A backend that plays nothing but keeps time: voices run in the engine's run time, so a clip
// that does not loop ends after length / pitch seconds and isPlaying() means something headless.
// The audio module uses it when given no backend; the null backend builds its log on top of it.
#include <string>
#include <vector>

#include "engine/audio/backend.h"
#include "engine/core/block_pool.h"

namespace eng {

class SilentAudioBackend : public AudioBackend {
public:
    // Room for the voices a busy scene sounds at once, so starting one allocates nothing.
    SilentAudioBackend() { voices_.reserve(64); }
    struct Voice {
        VoiceId id = kNoVoice;
        ClipPtr clip;
        VoiceSettings settings;
        VoiceKind kind = VoiceKind::Clip;
        PooledString source;   // voices come with every spawned effect
        double position = 0.0; // seconds into the clip
        double lastTime = 0.0; // run time the position was taken at
    };

    VoiceId start(const VoiceStart& voice) override;
    void update(VoiceId voice, const VoiceSettings& settings) override;
    void stop(VoiceId voice) override;
    bool playing(VoiceId voice) const override;
    float position(VoiceId voice) const override;
    void setListenerGain(float gain) override { listenerGain_ = gain; }
    void advance(double time) override;

    float listenerGain() const { return listenerGain_; }
    // The latest run time heard (a frame's start, or a voice started in it).
    double now() const { return now_; }
    // Voices sounding now, oldest first.
    const std::vector<Voice>& voices() const { return voices_; }
    const Voice* findVoice(VoiceId voice) const;

private:
    Voice* find(VoiceId voice);

    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    float listenerGain_ = 1.0f;
    double now_ = 0.0;
};

} // namespace eng
