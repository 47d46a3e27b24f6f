#pragma once
// The audio module: the sound device and the listener volume.
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/backend.h"
#include "engine/audio/clip.h"
#include "engine/core/module.h"

namespace eng {

class AudioSource;

// What a source plays, for the player's volume of each: music, or everything else.
enum class AudioBus { Effects, Music, Count };

// The audio module: owns the sound device (a backend) and the listener volume, the master gain
// of every sound in the game (mute sets it to 0). Sources reach it through engine.module<Audio>().
//
//   engine.addModule<Audio>(std::make_unique<OpenALBackend>());   // in the app
//   engine.addModule<Audio>();                                     // silent, keeps time
//
// Every call reaches the backend at once; once per frame, before the frame's hooks, the backend
// moves on to the frame's run time and lets finished voices go.
class Audio : public Module {
public:
    // Without a backend sounds are silent but still start, end and loop in run time.
    explicit Audio(std::unique_ptr<AudioBackend> backend = nullptr);

    float listenerVolume() const { return listenerVolume_; }
    // Clamped to [0, 1].
    void setListenerVolume(float volume);

    // The player's volume of a bus, under the listener volume: a source's voices sound at its
    // own volume times its bus's. Clamped to [0, 1]; a change reaches what is sounding at once.
    float busVolume(AudioBus bus) const;
    void setBusVolume(AudioBus bus, float volume);

    // Sources with voices, so a bus change reaches them (AudioSource keeps this up to date).
    void noteSounding(AudioSource& source);
    void noteSilent(AudioSource& source);

    AudioBackend& backend() { return *backend_; }
    const AudioBackend& backend() const { return *backend_; }

    // The one-shots started in this frame, in order (sources report them); cleared as the
    // next frame begins.
    void noteOneShot(const ClipPtr& clip);
    std::span<const ClipPtr> oneShotsThisFrame() const { return oneShots_; }

    void frameBegin(Engine& engine) override;

private:
    std::vector<ClipPtr> oneShots_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sounding_;
    float busVolumes_[static_cast<int>(AudioBus::Count)] = {1.0f, 1.0f};
    float listenerVolume_ = 1.0f;
};

} // namespace eng
