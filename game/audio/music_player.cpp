#include "game/audio/music_player.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/data/data_storage.h"

MusicPlayer* MusicPlayer::Current = nullptr;

namespace {
// Mute reaches every sound at once, music, effects and component sounds alike.
void setListenerVolume(eng::Engine& engine, float volume) {
    if (eng::Audio* audio = engine.findModule<eng::Audio>()) {
        audio->setListenerVolume(volume);
    } else {
        eng::logError("MusicPlayer: the engine has no audio module");
    }
}
} // namespace

void MusicPlayer::awake() {
    Current = this;
    MyAudio = gameObject().getComponent<eng::AudioSource>();
    if (!MyAudio) eng::logError("MusicPlayer on \"" + gameObject().name() + "\" has no audio source");
    // The player's music volume follows this source; everything else is an effect.
    else MyAudio->setBus(eng::AudioBus::Music);
}

// Left a moment, so whatever else starts with the scene has settled before the music begins.
void MusicPlayer::start() { invoke("HandleMute", 0.1f); }

void MusicPlayer::onDestroy() {
    if (Current == this) Current = nullptr;
}

std::span<const eng::Message> MusicPlayer::messages() const {
    // start() schedules the handler by this same string, so the two names must change together.
    static constexpr eng::Message kMessages[] = {eng::message<&MusicPlayer::HandleMute>("HandleMute")};
    return kMessages;
}

void MusicPlayer::HandleMute() {
    if (!m_DataStorage) {
        eng::logError("MusicPlayer.HandleMute: no player data to read the mute flag from");
        return;
    }
    if (m_DataStorage->MuteMusic) {
        if (MyAudio) MyAudio->stop();
        setListenerVolume(engine(), 0.0f);
    } else {
        if (MyAudio) MyAudio->play();
        setListenerVolume(engine(), 1.0f);
    }
}

void MusicPlayer::StopMusic() {
    if (MyAudio) MyAudio->stop();
}

void MusicPlayer::StartMusic(int num) {
    // The size is cast to int so that the comparison is signed; with three tracks 0 to 2 pass, and
    // an empty list refuses every index.
    if (num < 0 || num >= static_cast<int>(Musics.size())) {
        eng::logError("MusicPlayer.StartMusic: no music at index " + std::to_string(num) + " (" +
                      std::to_string(Musics.size()) + " tracks)");
        return;
    }
    if (!MyAudio) return;
    MyAudio->stop();
    MyAudio->setClip(Musics[static_cast<std::size_t>(num)]);
    MyAudio->play();
}
