#pragma once
// The background music and the mute flag.
#include <span>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/core/component.h"
#include "game/data/data_fwd.h"

namespace eng {
class AudioSource;
}

// Plays the background music on its own object's audio source and applies the saved mute flag,
// which silences all of the game's sound through the listener volume.
class MusicPlayer : public eng::Component {
public:
    static MusicPlayer* Current;

    std::vector<eng::ClipPtr> Musics;
    eng::AudioSource* MyAudio = nullptr;
    Quarnel::Skyvane::DataAssets::Contents* m_Contents = nullptr;
    Quarnel::Skyvane::DataAssets::DataStorage* m_DataStorage = nullptr;

    void awake() override;
    void start() override;
    void onDestroy() override;
    std::span<const eng::Message> messages() const override;

    // Muted: music stopped and listener volume 0. Otherwise the current clip restarts at volume 1.
    void HandleMute();
    void StopMusic();
    void StartMusic(int num);
};
