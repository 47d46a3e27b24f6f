// Back during a run: the pause dialog, tapped where its keys are drawn. While it is up the run
// stands still whatever the player presses; RESUME goes on exactly where it stood, as if the
// pause had never been, and a recording of a paused run plays the same.
#include <algorithm>
#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "engine/audio/audio.h"
#include "engine/ui/ui.h"
#include "game/data/player_settings.h"
#include "game/ui/pause_ui.h"
#include "game/ui/ui_control.h"
#include "replay_fixture.h"

using Quarnel::Skyvane::UI::PauseUI;
using Quarnel::Skyvane::UI::UIControl;

namespace {

struct Pause : ReplayFixture {
    eng::Input& input() const { return engine->module<eng::Input>(); }
    void key(eng::Key k) {
        input().queueKey(k, true);
        engine->frame();
        input().queueKey(k, false);
        engine->frame();
    }
    bool paused() const { return PauseUI::Paused(); }
    // The run's line for `frames` frames, leaving out those that counted no time.
    void rideInto(std::vector<std::string>& lines, int frames) {
        for (int i = 0; i < frames; ++i) {
            engine->frame();
            if (engine->time().deltaTime > 0.0f) lines.push_back(runLine());
        }
    }
    // Where the in-run screen draws its MENU key (under the dialog while it is up).
    eng::Vec2 hudMenuCentre() const {
        for (const eng::UI::ButtonRect& b : engine->module<eng::UI>().laidOutButtons()) {
            if (b.button.get() && b.button.get()->handlerName() == "InGameUI.BtnBack") return b.rect.center();
        }
        ADD_FAILURE() << "no MENU key laid out";
        return {};
    }
};

TEST_F(Pause, BackMidRunStillsEverythingAndResumeGoesOnAsIfItHadNeverBeen) {
    GameControl::HoldLife = true;
    std::vector<std::string> straight;
    engine->loadScene("Stage1");
    rideInto(straight, 1400);

    start();
    GameControl::HoldLife = true;
    std::vector<std::string> paused;
    engine->loadScene("Stage1");
    rideInto(paused, 400);
    ASSERT_EQ(GameControl::CurrentGameCotntrol->GameState, GameStates::Game);
    const eng::Vec2 menu = hudMenuCentre();
    input().queueKey(eng::Key::Escape, true);
    engine->frame(); // the press's own frame still counts its time
    paused.push_back(runLine());
    input().queueKey(eng::Key::Escape, false);
    ASSERT_TRUE(this->paused());
    EXPECT_FLOAT_EQ(engine->module<eng::Audio>().listenerVolume(), 0.0f);
    // Only the dialog's keys can be reached; everything else a player does changes nothing.
    engine->frame();
    const auto reachable = ui_test::reachableHandlers(*engine);
    EXPECT_EQ(reachable, (std::vector<std::string>{"PauseUI.Btn_Resume", "PauseUI.Btn_Menu", "PauseUI.Btn_Settings"}));
    const std::string still = runLine();
    ui_test::tap(*engine, menu); // where the in-run MENU is drawn, under the dialog
    key(eng::Key::LeftControl);
    key(eng::Key::Space);
    input().queueKey(eng::Key::RightArrow, true);
    ui_test::tap(*engine, {1200.0f, 650.0f}); // a steering thumb on the road
    engine->runFrames(300);
    input().queueKey(eng::Key::RightArrow, false);
    engine->frame();
    EXPECT_EQ(runLine(), still);
    EXPECT_EQ(engine->activeScene(), "Stage1");
    EXPECT_TRUE(this->paused());

    ASSERT_TRUE(ui_test::tapButton(*engine, "PauseUI.Btn_Resume"));
    EXPECT_FALSE(this->paused());
    EXPECT_FALSE(engine->timeHeld());
    EXPECT_FLOAT_EQ(engine->module<eng::Audio>().listenerVolume(), 1.0f);
    rideInto(paused, 1400 - static_cast<int>(paused.size()));
    ASSERT_EQ(paused.size(), straight.size());
    for (std::size_t i = 0; i < straight.size(); ++i) ASSERT_EQ(paused[i], straight[i]) << "frame " << i;
}

TEST_F(Pause, BackDuringTheOpeningPausesTooAndMenuLeavesWithTimeRunningAgain) {
    engine->loadScene("Stage1");
    engine->runFrames(30);
    ASSERT_EQ(GameControl::CurrentGameCotntrol->GameState, GameStates::GoBehind);
    key(eng::Key::Escape);
    ASSERT_TRUE(paused());
    const double t = engine->time().time;
    engine->runFrames(600); // far past the opening's 3 seconds
    EXPECT_EQ(GameControl::CurrentGameCotntrol->GameState, GameStates::GoBehind);
    EXPECT_EQ(engine->time().time, t);
    ASSERT_TRUE(ui_test::tapButton(*engine, "PauseUI.Btn_Menu"));
    engine->frame();
    EXPECT_EQ(engine->activeScene(), "MainMenu");
    EXPECT_FALSE(engine->timeHeld());
    engine->runFrames(30);
    EXPECT_GT(engine->time().time, t);
}

// The settings from the pause: over the dialog, which stays; a change there (reduced motion,
// vibration off) is kept, back returns to the still dialog, and the run after RESUME is the
// run it would have been.
TEST_F(Pause, SettingsOverThePauseChangeTheFeelAndTheRunGoesOnAsBefore) {
    GameControl::HoldLife = true;
    std::vector<std::string> straight;
    engine->loadScene("Stage1");
    rideInto(straight, 900);

    start();
    GameControl::HoldLife = true;
    std::vector<std::string> paused;
    engine->loadScene("Stage1");
    rideInto(paused, 300);
    input().queueKey(eng::Key::Escape, true);
    engine->frame(); // the press's own frame still counts its time
    paused.push_back(runLine());
    input().queueKey(eng::Key::Escape, false);
    engine->frame();
    ASSERT_TRUE(this->paused());
    ASSERT_TRUE(ui_test::tapButton(*engine, "PauseUI.Btn_Settings"));
    const UIControl& ui = *UIControl::Current();
    ASSERT_TRUE(ui.m_SettingsUI && ui.m_SettingsUI->activeSelf());
    EXPECT_TRUE(this->paused());
    const auto reachable = ui_test::reachableHandlers(*engine);
    EXPECT_EQ(std::count(reachable.begin(), reachable.end(), "PauseUI.Btn_Resume"), 0); // under the settings
    ASSERT_TRUE(ui_test::tapButton(*engine, "SettingsUI.BtnReducedMotion"));
    ASSERT_TRUE(ui_test::tapButton(*engine, "SettingsUI.BtnVibration"));
    key(eng::Key::Escape);
    EXPECT_FALSE(ui.m_SettingsUI->activeSelf());
    EXPECT_TRUE(this->paused());
    const auto& settings = *Quarnel::Skyvane::DataAssets::PlayerSettings::of(*engine);
    EXPECT_TRUE(settings.ReducedMotion);
    EXPECT_FALSE(settings.Vibration);
    ASSERT_TRUE(ui_test::tapButton(*engine, "PauseUI.Btn_Resume"));
    rideInto(paused, 900 - static_cast<int>(paused.size()));
    ASSERT_EQ(paused.size(), straight.size());
    for (std::size_t i = 0; i < straight.size(); ++i) ASSERT_EQ(paused[i], straight[i]) << "frame " << i;
}

// Back on the dialog resumes; the in-run screen's own MENU key still leaves at once, no dialog.
TEST_F(Pause, BackOnTheDialogResumesAndTheInRunMenuKeyStillLeavesAtOnce) {
    engine->loadScene("Stage1");
    engine->runFrames(240);
    key(eng::Key::Escape);
    ASSERT_TRUE(paused());
    key(eng::Key::Escape);
    EXPECT_FALSE(paused());
    EXPECT_FALSE(engine->timeHeld());
    ASSERT_TRUE(ui_test::tapButton(*engine, "InGameUI.BtnBack"));
    engine->frame();
    EXPECT_EQ(engine->activeScene(), "MainMenu");
}

// Leaving the game and coming back while paused: the dialog stays, and the first touch back (the
// away hold's) does not set the run going under it.
TEST_F(Pause, AwayAndBackWhilePausedKeepsThePause) {
    engine->loadScene("Stage1");
    engine->runFrames(240);
    key(eng::Key::Escape);
    ASSERT_TRUE(paused());
    const double t = engine->time().time;
    input().queueFocus(false);
    engine->runFrames(5);
    input().queueFocus(true);
    engine->runFrames(5);
    ui_test::tap(*engine, {640.0f, 700.0f});
    engine->runFrames(60);
    EXPECT_TRUE(paused());
    EXPECT_TRUE(engine->timeHeld());
    EXPECT_EQ(engine->time().time, t);
    ASSERT_TRUE(ui_test::tapButton(*engine, "PauseUI.Btn_Resume"));
    engine->runFrames(2);
    EXPECT_GT(engine->time().time, t);
}

// A lost run that was paused plays back to the same frames: the pause and its RESUME are in its
// input, and the ghost's clock, like the run's, stood still meanwhile.
TEST_F(Pause, APausedRunPlaysBackFrameForFrame) {
    std::vector<std::string> original;
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            engine->frame();
            original.push_back(runLine());
        }
    };
    engine->loadScene("Stage1");
    frames(300);
    input().queueKey(eng::Key::Escape, true);
    frames(1);
    input().queueKey(eng::Key::Escape, false);
    frames(90);
    ASSERT_TRUE(paused());
    const eng::Vec2 resume = [&] {
        for (const eng::UI::ButtonRect& b : engine->module<eng::UI>().laidOutButtons()) {
            if (b.button.get() && b.button.get()->handlerName() == "PauseUI.Btn_Resume") return b.rect.center();
        }
        return eng::Vec2(0.0f);
    }();
    input().queueTouch(0, resume, eng::TouchPhase::Began);
    frames(1);
    input().queueTouch(0, resume, eng::TouchPhase::Ended);
    frames(1);
    ASSERT_FALSE(paused());
    for (int i = 0; i < 30000 && director->recording(); ++i) frames(1);
    ASSERT_TRUE(director->lastRun());
    ASSERT_TRUE(director->play(*director->lastRun()));
    std::vector<std::string> replayed;
    for (std::size_t i = 0; i < original.size(); ++i) {
        engine->frame();
        replayed.push_back(runLine());
    }
    for (std::size_t i = 0; i < original.size(); ++i) ASSERT_EQ(replayed[i], original[i]) << "frame " << i;
}

} // namespace
