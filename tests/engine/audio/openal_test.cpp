// The OpenAL backend on OpenAL Soft's null device, which mixes into nothing: opening, voices
// and the pool, and the fallback when no device opens. Only built where the backend is.
#if defined(SKYVANE_AUDIO_OPENAL)
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/openal/openal_backend.h"
#include "engine/audio/source.h"
#include "engine/audio/synth.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

using namespace eng;

namespace {

// OpenAL reads its driver list once per process, before the first device opens.
std::unique_ptr<OpenALBackend> openNullDevice(const char* name = nullptr) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    return std::make_unique<OpenALBackend>(name);
}

} // namespace

TEST(OpenAL, PlaysStopsAndReusesVoices) {
    LogCapture log;
    auto owned = openNullDevice();
    OpenALBackend& al = *owned;
    if (!al.deviceOpen()) GTEST_SKIP() << "OpenAL null device unavailable; fallback covered below";

    Engine engine;
    Audio& audio = engine.addModule<Audio>(std::move(owned));
    auto& s = engine.createObject("Player").addComponent<AudioSource>();
    s.setClip(synth::makeClip("Hum", synth::tone(synth::Wave::Saw, 110.0f, 2.0f, 22050), 22050));
    s.setLoop(true);
    s.play();
    EXPECT_TRUE(s.isPlaying());
    s.setPitch(1.5f);
    s.setVolume(0.3f);
    audio.setListenerVolume(0.0f);
    engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());

    // More one-shots than voices: the extra ones are dropped with one warning, and the pool holds.
    ClipPtr chime = synth::makeClip("Chime", synth::tone(synth::Wave::Sine, 880.0f, 1.0f, 22050), 22050);
    for (std::size_t i = 0; i < OpenALBackend::kMaxVoices + 8; ++i) s.playOneShot(chime);
    EXPECT_EQ(s.oneShotsPlaying(), static_cast<int>(OpenALBackend::kMaxVoices));
    EXPECT_EQ(log.count("sounds at once"), 1u);
    EXPECT_EQ(al.bufferCount(), 2u); // one per clip, however often it plays
    s.stop();
    EXPECT_EQ(s.oneShotsPlaying(), 0);
    s.playOneShot(chime);
    EXPECT_EQ(s.oneShotsPlaying(), 1);
}

TEST(OpenAL, FallsBackToSilenceWhenNoDeviceOpens) {
    LogCapture log;
    Engine engine;
    auto owned = openNullDevice("no such device");
    EXPECT_FALSE(owned->deviceOpen());
    EXPECT_EQ(log.count("no sound device"), 1u);
    engine.addModule<Audio>(std::move(owned));

    auto& s = engine.createObject("Player").addComponent<AudioSource>();
    s.setClip(synth::makeClip("Beep", synth::silence(0.5f, 1000), 1000));
    s.play();
    EXPECT_TRUE(s.isPlaying());
    engine.runFrames(33); // past 0.5 s of run time
    EXPECT_FALSE(s.isPlaying());
}
#endif
