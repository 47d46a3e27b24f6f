/*
 * Builds sound galleries and music players on a headless engine whose audio backend records events
 * instead of needing a sound device. Tests make the objects, run simulated time with runSeconds,
 * and then look at the recorded events and the listener volume.
 */
#pragma once
// A scene with a sound gallery and a music player on the headless engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/null/null_backend.h"
#include "engine/audio/source.h"
#include "engine/core/engine.h"
#include "engine/runtime/headless.h"
#include "game/audio/music_player.h"
#include "game/audio/sound_gallery.h"
#include "game/data/data_storage.h"

// The samples are a constant; what matters is their number, which sets the clip's length.
inline eng::ClipPtr makeClip(std::string name, float seconds = 1.0f) {
    auto clip = std::make_shared<eng::AudioClip>();
    clip->name = std::move(name);
    clip->samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(clip->sampleRate)), 0.1f);
    return clip;
}

struct AudioFixture : ::testing::Test {
    std::unique_ptr<eng::Engine> engine = eng::makeHeadlessEngine();
    Quarnel::Skyvane::DataAssets::DataStorage data;

    eng::NullAudioBackend& sound() const { return eng::headlessAudio(*engine); }
    float listenerVolume() const { return engine->module<eng::Audio>().listenerVolume(); }

    SoundGallery& makeGallery(std::vector<eng::ClipPtr> clips) {
        // The scope lasts until the function returns, so the clips are in place before building
        // ends. Tests read the gallery's SoundList straight afterwards, without running a frame.
        eng::BuildScope scope(*engine);
        eng::GameObject& o = engine->createObject("Gallery");
        o.addComponent<eng::AudioSource>();
        SoundGallery& gallery = o.addComponent<SoundGallery>();
        gallery.sounds = std::move(clips);
        return gallery;
    }

    // `editorClip` is the clip set on the player's audio source in the scene.
    MusicPlayer& makeMusic(eng::ClipPtr editorClip, std::vector<eng::ClipPtr> musics = {}) {
        eng::BuildScope scope(*engine);
        eng::GameObject& o = engine->createObject("Music");
        o.addComponent<eng::AudioSource>().setClip(std::move(editorClip));
        MusicPlayer& player = o.addComponent<MusicPlayer>();
        player.Musics = std::move(musics);
        // The player shares the fixture's data, so tests mute it by changing `data`.
        player.m_DataStorage = &data;
        return player;
    }

    // Rounds to the nearest frame at 60 per second: 0.05 s gives 3 frames.
    void runSeconds(float seconds) { engine->runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
};
