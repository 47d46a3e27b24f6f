/*
 * Checks how a gallery turns its list of clips into named sounds and plays them. SoundList maps
 * each name to a clip and is filled when the gallery is built. The static PlaySound looks the name
 * up in the current MainSoundGallery and plays the clip as a one-shot on that gallery's audio
 * source. An unknown name or a missing gallery ends in a log line and no sound.
 */
#include "engine/core/log.h"
#include "tests/game/audio/audio_fixture.h"

using Kind = eng::AudioEvent::Kind;

TEST_F(AudioFixture, RepeatedNamesAreKeyedWithTheirOwnIndex) {
    // The second A stands at index 2 and becomes "A2", the third at index 6 becomes "A6", and the
    // second Hit at index 5 becomes "Hit5".
    SoundGallery& gallery = makeGallery({makeClip("A"), makeClip("B"), makeClip("A"), makeClip("Hit"), makeClip("Pick1"),
                                         makeClip("Hit"), makeClip("A")});
    std::vector<std::string> keys;
    for (const auto& [key, clip] : gallery.SoundList) keys.push_back(key);
    // Not numbered by repeat (Hit1, A3): by the clip's own place in the list.
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "A2", "A6", "B", "Hit", "Hit5", "Pick1"}));
    EXPECT_EQ(gallery.SoundList.at("A2"), gallery.sounds[2]);
    EXPECT_EQ(gallery.SoundList.at("A"), gallery.sounds[0]);
    EXPECT_EQ(SoundGallery::MainSoundGallery, &gallery);
}

TEST_F(AudioFixture, ASuffixedKeyAlreadyTakenKeepsTheFirstAndSaysSo) {
    eng::LogCapture log;
    // The second A stands at index 2 and would be keyed "A2", but the clip really named A2 already
    // holds that key. The later clip is left out, so two entries remain.
    SoundGallery& gallery = makeGallery({makeClip("A"), makeClip("A2"), makeClip("A")});
    EXPECT_EQ(gallery.SoundList.size(), 2u);
    EXPECT_EQ(gallery.SoundList.at("A2"), gallery.sounds[1]);
    EXPECT_TRUE(log.contains("\"A2\""));
}

TEST_F(AudioFixture, PlaySoundPlaysAOneShotOnTheGallerySourceLeavingItsClipAlone) {
    SoundGallery& gallery = makeGallery({makeClip("Button1"), makeClip("Train3")});
    auto* source = gallery.gameObject().getComponent<eng::AudioSource>();
    // A clip of the source's own makes it visible if a one-shot were to replace it.
    source->setClip(makeClip("Own"));
    SoundGallery::PlaySound("Button1");
    SoundGallery::PlaySound("Train3"); // mixed with the first, not replacing it
    EXPECT_EQ(sound().count(Kind::OneShot), 2u);
    const eng::AudioEvent* shot = sound().last(Kind::OneShot, "Button1");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->source, "Gallery");
    EXPECT_FLOAT_EQ(shot->volume, 1.0f);
    EXPECT_EQ(source->oneShotsPlaying(), 2);
    EXPECT_EQ(source->clip()->name, "Own");
    // One-shots are recorded as a kind of their own, so no ordinary play may appear.
    EXPECT_EQ(sound().count(Kind::Play), 0u);
}

TEST_F(AudioFixture, UnknownNameOrMissingGalleryIsLoggedAndPlaysNothing) {
    // Captures from before the first call, so that both failures below are recorded.
    eng::LogCapture log;
    SoundGallery::PlaySound("Button1"); // no gallery yet
    EXPECT_TRUE(log.contains("no sound gallery"));
    EXPECT_TRUE(log.contains("Button1"));

    makeGallery({makeClip("Button1")});
    SoundGallery::PlaySound("button1"); // names are case-sensitive
    EXPECT_TRUE(log.contains("\"button1\""));
    EXPECT_EQ(log.lines().back().level, eng::LogLevel::Error);
    // Covers both calls: neither the missing gallery nor the wrong case reached the backend.
    EXPECT_TRUE(sound().events().empty());
}

TEST_F(AudioFixture, DestroyedGalleryNoLongerAnswers) {
    SoundGallery& gallery = makeGallery({makeClip("Click")});
    engine->destroy(gallery.gameObject());
    engine->frame();
    EXPECT_EQ(SoundGallery::MainSoundGallery, nullptr);
    // The static call must cope with the gallery being gone, as it does before one exists.
    SoundGallery::PlaySound("Click");
    EXPECT_EQ(sound().count(Kind::OneShot), 0u);
}
