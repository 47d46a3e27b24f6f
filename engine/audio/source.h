#pragma once
// The component that plays clips on its object.
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/backend.h"
#include "engine/core/component.h"

namespace eng {

// Plays clips on its scene object: its own clip (play / stop, one at a time, optionally looping)
// and any number of one-shots mixed over it. Volume and pitch changes reach what is sounding at
// once, one-shots included. Hiding or destroying the object stops everything it plays.
// Needs the engine's Audio module; without one it logs once and stays quiet.
class AudioSource : public Component {
public:
    const ClipPtr& clip() const { return clip_; }
    // Changing the clip stops the old one, like a tape swap; the new one waits for play().
    void setClip(ClipPtr clip);

    float volume() const { return volume_; }
    void setVolume(float volume); // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void setPitch(float pitch); // playback rate; clamped to >= 0
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    // Which of the player's volumes it follows; effects unless set.
    AudioBus bus() const { return bus_; }
    void setBus(AudioBus bus);
    // Pushes the volume again, as the bus's volume changed (the Audio module calls it).
    void refreshVoices() { pushSettings(); }
    // Play the clip each time the source becomes active, the first time included. Off by default.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

    // Starts the clip from its beginning, restarting it if it is already sounding.
    void play();
    // Stops the clip and every one-shot of this source.
    void stop();
    // The source's own clip is sounding (one-shots do not count).
    bool isPlaying() const;
    // Seconds into the own clip; 0 when it is not sounding.
    float time() const;

    // Plays `clip` once at volume × volumeScale, leaving the source's own clip alone.
    void playOneShot(ClipPtr clip, float volumeScale = 1.0f);
    // One-shots of this source still sounding.
    int oneShotsPlaying() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    struct OneShot {
        VoiceId voice = kNoVoice;
        float scale = 1.0f;
    };

    Audio* audio() const;
    bool canSound() const;
    VoiceSettings settings(float scale, bool loop) const;
    void startClip(Audio& audio);
    void pushSettings();
    void pruneOneShots(Audio& audio);
    void stopAll();

    ClipPtr clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = false;
    AudioBus bus_ = AudioBus::Effects;
    VoiceId voice_ = kNoVoice;
    // From the pool: sources come and go with the effects that carry them.
    std::vector<OneShot, PoolAllocator<OneShot>> oneShots_;
};

} // namespace eng
