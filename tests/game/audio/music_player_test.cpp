/*
 * Checks the music player's delayed start, muting, track changes and removal. The player takes its
 * mute setting from the fixture's `data`, plays through the audio source on its own object, and
 * silences everything through the shared listener volume. Changing the setting later has to be
 * followed by HandleMute, which applies it.
 */
#include "engine/core/log.h"
#include "tests/game/audio/audio_fixture.h"

using Kind = eng::AudioEvent::Kind;

TEST_F(AudioFixture, SceneStartPlaysTheEditorClipATenthOfASecondLater) {
    MusicPlayer& music = makeMusic(makeClip("Theme", 30.0f));
    EXPECT_EQ(MusicPlayer::Current, &music);
    ASSERT_NE(music.MyAudio, nullptr);
    // makeMusic does not set MyAudio, so the player must have found the source on its own object.
    EXPECT_EQ(&music.MyAudio->gameObject(), &music.gameObject());
    // Three frames are still short of the tenth of a second; the next six bring the total to 0.15
    // s and past it.
    runSeconds(0.05f);
    EXPECT_EQ(sound().count(Kind::Play), 0u);
    runSeconds(0.1f);
    EXPECT_EQ(sound().count(Kind::Play, "Theme"), 1u);
    EXPECT_TRUE(music.MyAudio->isPlaying());
    EXPECT_FLOAT_EQ(listenerVolume(), 1.0f);
}

TEST_F(AudioFixture, MuteAtStartSilencesMusicAndEffectsThroughTheListener) {
    // Set before the player is made, so that it already holds when the player starts.
    data.MuteMusic = true;
    makeGallery({makeClip("Button1")});
    MusicPlayer& music = makeMusic(makeClip("Theme", 30.0f));
    // Runs past the start delay, so the silence comes from the mute and not from waiting.
    runSeconds(0.15f);
    EXPECT_FALSE(music.MyAudio->isPlaying());
    EXPECT_FLOAT_EQ(listenerVolume(), 0.0f);
    SoundGallery::PlaySound("Button1"); // still played, but not heard
    const eng::AudioEvent* shot = sound().last(Kind::OneShot, "Button1");
    ASSERT_NE(shot, nullptr);
    EXPECT_FLOAT_EQ(shot->listenerVolume, 0.0f);
}

TEST_F(AudioFixture, MuteOnSilencesAtOnceAndMuteOffRestartsTheClip) {
    // Five seconds long, so that it is still sounding when the mute is checked.
    makeGallery({makeClip("Pick1", 5.0f)});
    MusicPlayer& music = makeMusic(makeClip("Theme", 30.0f));
    runSeconds(1.0f);
    // Shows that the clip has moved on, which makes the later time of zero proof of a restart.
    ASSERT_GT(music.MyAudio->time(), 0.5f);
    SoundGallery::PlaySound("Pick1");

    data.MuteMusic = true;
    music.HandleMute();
    EXPECT_FALSE(music.MyAudio->isPlaying());
    EXPECT_FLOAT_EQ(listenerVolume(), 0.0f); // the sounding effect goes quiet with it
    EXPECT_EQ(sound().playingCount("Pick1"), 1u);

    data.MuteMusic = false;
    music.HandleMute();
    EXPECT_TRUE(music.MyAudio->isPlaying());
    EXPECT_FLOAT_EQ(music.MyAudio->time(), 0.0f);
    // One play from the delayed start and one from the restart.
    EXPECT_EQ(sound().count(Kind::Play, "Theme"), 2u);
    EXPECT_FLOAT_EQ(listenerVolume(), 1.0f);
}

TEST_F(AudioFixture, StartMusicSwapsTheTrackAndStopMusicStopsIt) {
    MusicPlayer& music = makeMusic(makeClip("Theme", 30.0f), {makeClip("Music1", 30.0f), makeClip("Music2", 30.0f)});
    runSeconds(0.2f);
    // Indices start at zero, so 1 picks the second track.
    music.StartMusic(1);
    EXPECT_EQ(music.MyAudio->clip()->name, "Music2");
    EXPECT_TRUE(music.MyAudio->isPlaying());
    EXPECT_EQ(sound().count(Kind::Play, "Music2"), 1u);
    EXPECT_EQ(sound().playingCount("Theme"), 0u);
    music.StopMusic();
    EXPECT_FALSE(music.MyAudio->isPlaying());
}

TEST_F(AudioFixture, MusicIndexOutsideTheListIsLoggedAndChangesNothing) {
    MusicPlayer& music = makeMusic(makeClip("Theme", 30.0f), {makeClip("Music1")});
    runSeconds(0.2f);
    eng::LogCapture log;
    // Drops the play event from the start, so that any event found below comes from the bad calls.
    sound().clearEvents();
    // With one track only index 0 is valid; 1 is just past the end and -1 just before the start.
    for (int bad : {1, -1}) {
        music.StartMusic(bad);
        EXPECT_TRUE(log.contains("index " + std::to_string(bad)));
    }
    EXPECT_TRUE(sound().events().empty());
    EXPECT_EQ(music.MyAudio->clip()->name, "Theme");
    EXPECT_TRUE(music.MyAudio->isPlaying());
}

TEST_F(AudioFixture, DestroyedPlayerIsNoLongerCurrent) {
    MusicPlayer& music = makeMusic(makeClip("Theme"));
    engine->destroy(music.gameObject());
    // The check comes after a frame, which lets the destruction run its course.
    engine->frame();
    EXPECT_EQ(MusicPlayer::Current, nullptr);
}
