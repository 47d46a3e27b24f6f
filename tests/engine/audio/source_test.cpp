/*
 * Checks what an audio source does as run time passes, by reading the voices and events that the
 * recording backend keeps. Most tests take a source from the fixture, step frames to just before
 * and just after a moment worked out from clip length and pitch, and compare the source's own
 * answers with the backend's. Events hold the settings a sound had when it began, while voices
 * follow later changes, so the two are checked apart. The last tests cover the module without that
 * backend, a source with no module at all, and bus volumes.
 */
#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "engine/core/log.h"

using namespace eng;
using Kind = AudioEvent::Kind;

// A clip that does not loop sounds for length / pitch seconds of run time.
TEST_F(AudioTest, ClipEndsAfterLengthOverPitch) {
    struct Case {
        float pitch;
        double lasts;
    };
    // The cases share one engine whose clock keeps running, so each measures from its own t0.
    for (const Case c : {Case{1.0f, 1.0}, Case{2.0f, 0.5}, Case{0.5f, 2.0}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource& s = source("Player", clip("Beep", 1.0f));
        s.setPitch(c.pitch);
        const double t0 = engine.time().time;
        s.play();
        EXPECT_TRUE(s.isPlaying());
        runUntil(t0 + c.lasts - 0.05);
        EXPECT_TRUE(s.isPlaying());
        // The position is in clip seconds: at pitch 2, after 0.45 s of run time, it is 0.9.
        // runUntil stops within half a step (1/120 s) of its target, which at pitch 2 is about
        // 0.017 of the clip, inside the 0.03 allowed.
        EXPECT_NEAR(s.time(), (c.lasts - 0.05) * c.pitch, 0.03);
        runUntil(t0 + c.lasts + 0.05);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_EQ(s.time(), 0.0f);
    }
}

TEST_F(AudioTest, PitchChangeWhilePlayingChangesTheRest) {
    AudioSource& s = source("Bike", clip("Hum", 1.0f));
    s.play();
    runUntil(0.5);
    s.setPitch(0.5f); // the other half of the clip now takes 1 s
    s.setVolume(0.25f);
    // Points into the backend's voices, so it is read here before more frames run.
    const auto* v = voiceOf("Hum");
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v->settings.pitch, 0.5f);
    EXPECT_FLOAT_EQ(v->settings.volume, 0.25f);
    // Half the clip is left at 0.5 s and takes 1 s at pitch 0.5, so the end falls at 1.5 s; the
    // two checks stand on either side of it.
    runUntil(1.45);
    EXPECT_TRUE(s.isPlaying());
    runUntil(1.55);
    EXPECT_FALSE(s.isPlaying());
    // The start was logged with the settings it had then.
    ASSERT_EQ(sound.count(Kind::Play, "Hum"), 1u);
    EXPECT_FLOAT_EQ(sound.last(Kind::Play)->pitch, 1.0f);
    EXPECT_FLOAT_EQ(sound.last(Kind::Play)->volume, 1.0f);
}

TEST_F(AudioTest, LoopKeepsPlayingUntilTurnedOff) {
    AudioSource& s = source("Train", clip("Rumble", 0.5f));
    s.setLoop(true);
    s.play();
    // Ten passes of 0.5 s and part of an eleventh, so the position must have wrapped to stay under
    // 0.5.
    runUntil(5.2);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_GE(s.time(), 0.0f);
    EXPECT_LT(s.time(), 0.5f);
    EXPECT_TRUE(sound.last(Kind::Play)->loop);
    s.setLoop(false);
    // Turning the loop off lets the current pass finish. A pass has at most 0.5 s left, so 0.55 s
    // is enough wherever it stood.
    runUntil(5.2 + 0.55);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, PlayRestartsFromTheBeginning) {
    AudioSource& s = source("Music", clip("Song", 2.0f));
    s.play();
    runUntil(1.5);
    s.play();
    EXPECT_NEAR(s.time(), 0.0f, 1e-6);
    // Without the restart the 2 s song would have ended at 2.0.
    runUntil(3.0); // 1.5 s into the restarted clip
    EXPECT_TRUE(s.isPlaying());
    // The second play took the first one's place instead of sounding beside it, though both were
    // logged.
    EXPECT_EQ(sound.voices().size(), 1u);
    EXPECT_EQ(sound.count(Kind::Play, "Song"), 2u);
}

TEST_F(AudioTest, OneShotsMixOverTheOwnClipWithoutReplacingIt) {
    ClipPtr music = clip("Music", 10.0f);
    AudioSource& s = source("Gallery", music);
    s.setVolume(0.8f);
    s.play();
    engine.frame(kStep);
    s.playOneShot(clip("Button1", 0.2f));
    s.playOneShot(clip("Click", 0.5f), 0.5f);

    EXPECT_EQ(s.clip(), music);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.oneShotsPlaying(), 2);
    // Event 0 is the music's own Play; the one-shots follow in the order they were called.
    ASSERT_EQ(sound.events().size(), 3u);
    const AudioEvent& a = sound.events()[1];
    const AudioEvent& b = sound.events()[2];
    EXPECT_EQ(a.kind, Kind::OneShot);
    EXPECT_EQ(a.clip, "Button1");
    EXPECT_EQ(a.source, "Gallery");
    EXPECT_FLOAT_EQ(a.volume, 0.8f);
    EXPECT_EQ(b.kind, Kind::OneShot);
    EXPECT_EQ(b.clip, "Click");
    EXPECT_FLOAT_EQ(b.volume, 0.4f); // volume × scale

    // The source's settings reach its one-shots too, each with its own scale.
    s.setVolume(0.5f);
    // A voice keeps its scale apart from the source's volume: Click goes to 0.5 × 0.5 = 0.25, not
    // to a share of its earlier 0.4.
    EXPECT_FLOAT_EQ(voiceOf("Button1")->settings.volume, 0.5f);
    EXPECT_FLOAT_EQ(voiceOf("Click")->settings.volume, 0.25f);

    // Button1 (0.2 s) is over by now, while Click (0.5 s) still has about 0.2 s to go.
    runUntil(engine.time().time + 0.3);
    EXPECT_EQ(s.oneShotsPlaying(), 1);
    EXPECT_TRUE(s.isPlaying());
    // The same clip twice at once is two voices.
    s.playOneShot(clip("Pick1", 0.3f));
    s.playOneShot(clip("Pick1", 0.3f));
    EXPECT_EQ(sound.playingCount("Pick1"), 2u);

    s.stop(); // stops the own clip and every one-shot
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.oneShotsPlaying(), 0);
    EXPECT_TRUE(sound.voices().empty());
}

// isPlaying and clip speak for the source's own clip alone; one-shots show up in oneShotsPlaying
// and nowhere else on the source.
TEST_F(AudioTest, OneShotOnSourceWithoutOwnClipLeavesItNotPlaying) {
    AudioSource& s = source("Gallery");
    s.playOneShot(clip("Train3", 1.0f));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.oneShotsPlaying(), 1);
    EXPECT_EQ(s.clip(), nullptr);
}

TEST_F(AudioTest, ListenerVolumeIsRecordedAndKeepsVoicesRunning) {
    AudioSource& s = source("Gallery");
    s.playOneShot(clip("Button1", 1.0f));
    audio.setListenerVolume(0.0f); // mute silences what sounds, it does not stop it
    EXPECT_FLOAT_EQ(sound.listenerGain(), 0.0f);
    EXPECT_EQ(s.oneShotsPlaying(), 1);
    s.playOneShot(clip("Click", 1.0f));
    // An event holds the listener volume of the moment it was logged, so the later mute does not
    // alter the first one.
    EXPECT_FLOAT_EQ(sound.events()[0].listenerVolume, 1.0f);
    EXPECT_FLOAT_EQ(sound.events()[1].listenerVolume, 0.0f);

    // Volumes outside 0 to 1 are clamped: 3 becomes 1 and -1 becomes 0.
    audio.setListenerVolume(3.0f);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 1.0f);
    audio.setListenerVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 0.0f);
}

TEST_F(AudioTest, HidingDisablingOrDestroyingStopsEverything) {
    AudioSource& hidden = source("Gate", clip("Slide", 5.0f));
    AudioSource& disabled = source("Bike", clip("Hum", 5.0f));
    AudioSource& doomed = source("Effect", clip("Chime", 5.0f));
    for (AudioSource* s : {&hidden, &disabled, &doomed}) {
        s->play();
        s->playOneShot(clip("Extra", 5.0f));
    }
    engine.frame(kStep);
    // Three sources, each with its own clip and one extra.
    ASSERT_EQ(sound.voices().size(), 6u);

    hidden.gameObject().setActive(false);
    disabled.setEnabled(false);
    engine.destroy(doomed.gameObject());
    EXPECT_TRUE(doomed.isPlaying()); // destruction waits for the end of the frame
    // This frame carries out the destruction, so the doomed reference must not be used below; its
    // voices are checked through the backend instead.
    engine.frame(kStep);

    EXPECT_FALSE(hidden.isPlaying());
    EXPECT_FALSE(disabled.isPlaying());
    EXPECT_EQ(hidden.oneShotsPlaying(), 0);
    EXPECT_TRUE(sound.voices().empty());
    // Every voice logs its own Stop, one-shots included: two for each of the three sources.
    EXPECT_EQ(sound.count(Kind::Stop), 6u);
    EXPECT_EQ(sound.count(Kind::Stop, "Slide"), 1u);
    EXPECT_EQ(sound.last(Kind::Stop, "Slide")->source, "Gate");

    // Shown again, a source without play-on-awake stays quiet.
    hidden.gameObject().setActive(true);
    EXPECT_FALSE(hidden.isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeStartsEachTimeTheSourceBecomesActive) {
    ClipPtr chime = clip("Chime", 1.0f);
    ObjectTemplate effect{"Effect", [&](Engine& e) -> GameObject& {
                              GameObject& o = e.createObject("PickupEffect");
                              auto& s = o.addComponent<AudioSource>();
                              s.setClip(chime);
                              s.setPlayOnAwake(true);
                              return o;
                          }};
    GameObject& o = engine.instantiate(effect);
    auto* s = o.getComponent<AudioSource>();
    // The clip and the flag are set after the component is added, yet the sound is already running
    // when instantiate returns, with no frame in between.
    EXPECT_TRUE(s->isPlaying());
    // Set right after creation, as a spawner does: the sounding voice follows.
    s->setPitch(1.04f);
    EXPECT_FLOAT_EQ(voiceOf("Chime")->settings.pitch, 1.04f);

    o.setActive(false);
    EXPECT_FALSE(s->isPlaying());
    o.setActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(sound.count(Kind::Play, "Chime"), 2u);

    // An object made hidden starts its sound when first shown.
    GameObject& later = engine.createObject("Later");
    later.setActive(false);
    auto& ls = later.addComponent<AudioSource>();
    ls.setClip(chime);
    ls.setPlayOnAwake(true);
    // A frame passes while the object is hidden, to show that the start waits for it to be shown
    // and not merely for time to pass.
    engine.frame(kStep);
    EXPECT_FALSE(ls.isPlaying());
    later.setActive(true);
    EXPECT_TRUE(ls.isPlaying());
}

TEST_F(AudioTest, ChangingTheClipStopsTheOldOne) {
    AudioSource& s = source("Music", clip("Menu", 5.0f));
    s.play();
    s.setClip(clip("Run", 5.0f));
    // The new clip does not take over by itself; it needs its own play.
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(sound.count(Kind::Stop, "Menu"), 1u);
    s.play();
    EXPECT_EQ(sound.last(Kind::Play)->clip, "Run");
}

TEST_F(AudioTest, EventsCarryRunTime) {
    AudioSource& s = source("Gate", clip("Slide", 1.0f));
    runUntil(2.0);
    s.play();
    runUntil(2.5);
    s.stop();
    // 2.0 s and 2.5 s are 120 and 150 whole steps, so runUntil lands on them almost exactly. A
    // time between steps could be off by up to 1/120 s and fail this tolerance.
    EXPECT_NEAR(sound.events()[0].time, 2.0, 1e-6);
    EXPECT_NEAR(sound.events()[1].time, 2.5, 1e-6);
    EXPECT_EQ(sound.events()[1].kind, Kind::Stop);
}

TEST_F(AudioTest, BadInputIsLoggedAndIgnored) {
    LogCapture log;
    AudioSource& s = source("Broken");
    s.play(); // no clip
    EXPECT_TRUE(log.contains("without a clip"));
    // The pointer is valid but the clip is empty, a different case from having no clip, with its
    // own message.
    s.setClip(std::make_shared<AudioClip>()); // no samples
    s.play();
    EXPECT_TRUE(log.contains("no samples"));
    s.playOneShot(nullptr);
    EXPECT_TRUE(sound.events().empty());
    EXPECT_FALSE(s.isPlaying());

    s.setClip(clip("Ok", 1.0f));
    // NaN needs a check of its own, since it passes through an ordinary clamp; both values still
    // read 1, as they began.
    s.setVolume(std::nanf(""));
    s.setPitch(std::nanf(""));
    EXPECT_FLOAT_EQ(s.volume(), 1.0f);
    EXPECT_FLOAT_EQ(s.pitch(), 1.0f);
    // Volume is held to at most 1, and pitch to no less than 0.
    s.setVolume(7.0f);
    EXPECT_FLOAT_EQ(s.volume(), 1.0f);
    s.setPitch(-2.0f);
    EXPECT_FLOAT_EQ(s.pitch(), 0.0f);

    s.gameObject().setActive(false);
    // Drops the earlier messages, so that the count below is one for play and one for the
    // one-shot.
    log.clear();
    s.play();
    s.playOneShot(clip("Ok", 1.0f));
    EXPECT_EQ(log.count("hidden or disabled"), 2u);
    EXPECT_TRUE(sound.events().empty());
}

TEST_F(AudioTest, LongRunsKeepOnlyRecentEvents) {
    sound.setEventLimit(10);
    AudioSource& s = source("Gallery");
    ClipPtr c = clip("Tick", 0.01f);
    for (int i = 0; i < 25; ++i) s.playOneShot(c);
    // The count is given as a range, not a figure, which leaves the backend free to drop old
    // events in batches.
    EXPECT_LE(sound.events().size(), 10u);
    EXPECT_GE(sound.events().size(), 5u);
}

TEST(AudioModule, SilentByDefaultButKeepsTime) {
    Engine engine;
    engine.addModule<Audio>();
    auto& s = engine.createObject("Player").addComponent<AudioSource>();
    s.setClip(synth::makeClip("Beep", synth::silence(0.5f, 1000), 1000));
    s.play();
    // With no backend passed in, the module runs on one that is not the recording kind, so the
    // source itself has to be asked.
    EXPECT_EQ(NullAudioBackend::of(engine.module<Audio>()), nullptr);
    EXPECT_TRUE(s.isPlaying());
    engine.runFrames(33);
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioModule, SourceWithoutModuleStaysQuiet) {
    Engine engine;
    auto& s = engine.createObject("Player").addComponent<AudioSource>();
    s.setClip(synth::makeClip("Beep", synth::silence(0.5f, 1000), 1000));
    s.play();
    // None of these calls may fail for want of the module; they simply start nothing.
    s.playOneShot(s.clip());
    s.setVolume(0.5f);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.oneShotsPlaying(), 0);
}

// The player's volumes: a bus change reaches its sounding sources at once, clip and one-shots
// alike, and leaves the other bus's alone; what starts later starts at the bus's volume.
TEST_F(AudioTest, ABusVolumeReachesOnlyItsOwnSoundingSources) {
    eng::AudioSource& music = source("Music", clip("Theme", 10.0f));
    music.setBus(eng::AudioBus::Music);
    music.setVolume(0.5f);
    // No bus is set here: the checks below rely on a new source belonging to the Effects bus.
    eng::AudioSource& effects = source("Effects", clip("Engine", 10.0f));
    music.play();
    effects.play();
    effects.playOneShot(clip("Click", 5.0f), 0.5f);
    audio.setBusVolume(eng::AudioBus::Music, 0.4f);
    // Source volume × bus volume: 0.5 × 0.4 = 0.2.
    EXPECT_FLOAT_EQ(voiceOf("Theme")->settings.volume, 0.2f);
    EXPECT_FLOAT_EQ(voiceOf("Engine")->settings.volume, 1.0f);
    audio.setBusVolume(eng::AudioBus::Effects, 0.5f);
    EXPECT_FLOAT_EQ(voiceOf("Engine")->settings.volume, 0.5f);
    // A one-shot's scale counts as well: 1 × 0.5 scale × 0.5 bus = 0.25.
    EXPECT_FLOAT_EQ(voiceOf("Click")->settings.volume, 0.25f);
    EXPECT_FLOAT_EQ(voiceOf("Theme")->settings.volume, 0.2f);
    effects.playOneShot(clip("Hit", 1.0f));
    EXPECT_FLOAT_EQ(sound.last(eng::AudioEvent::Kind::OneShot, "Hit")->volume, 0.5f);
    // A destroyed source leaves the module's list: a later change must not reach it.
    engine.destroy(effects.gameObject());
    // Destruction takes effect in this frame; after it the effects reference is dead.
    engine.frame(kStep);
    audio.setBusVolume(eng::AudioBus::Effects, 1.0f);
    EXPECT_FLOAT_EQ(audio.busVolume(eng::AudioBus::Effects), 1.0f);
    EXPECT_EQ(voiceOf("Engine"), nullptr);
}
