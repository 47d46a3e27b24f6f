#include <algorithm>
#include <string>

#include "engine/audio/source.h"
#include "engine/audio/synth.h"
#include "engine/storage/storage_module.h"
#include "engine/ui/text.h"
#include "game/audio/sound_gallery.h"
#include "game/run/game_control.h"
#include "game/ui/in_game_ui.h"
#include "game/ui/lose_ui.h"
#include "game/ui/steer_hint.h"
#include "game/ui/ui_control.h"
#include "ui_fixture.h"

using Quarnel::Skyvane::DataAssets::DataStorage;
using Quarnel::Skyvane::UI::InGameUI;
using Quarnel::Skyvane::UI::LoseUI;
using Quarnel::Skyvane::UI::SteerHint;
using Quarnel::Skyvane::UI::UIControl;

namespace {

// A screen with its two texts on a bare engine: what the frame hook writes, and nothing else.
template <class Screen>
struct Standalone {
    std::unique_ptr<eng::Engine> engine = eng::makeHeadlessEngine();
    DataStorage data;
    Screen* screen = nullptr;
    // Left for each test to attach, since the two screens name their second text differently:
    // m_GoldText on one, m_GemText on the other.
    eng::Text* first = nullptr;
    eng::Text* second = nullptr;

    // The data is attached before a frame runs, so the screen's first frame hook already finds it.
    Standalone() {
        eng::GameObject& o = engine->createObject("Screen");
        first = &engine->createObject("First", &o.transform()).addComponent<eng::Text>();
        second = &engine->createObject("Second", &o.transform()).addComponent<eng::Text>();
        screen = &o.addComponent<Screen>();
        screen->m_DataStorage = &data;
    }
};

} // namespace

TEST(InGameUI, ScoreIsWrittenInDecimalFollowedByTheDistanceLabelAndGoldAlone) {
    struct Case {
        int score;
        int gold;
        const char* scoreDigits;
        const char* goldDigits;
    };
    // Zero must appear as "0" and not as an empty text, and 120345 must come out without digit
    // grouping.
    for (const Case c : {Case{0, 0, "0", "0"}, Case{7, 3, "7", "3"}, Case{120345, 250, "120345", "250"}}) {
        Standalone<InGameUI> s;
        s.screen->m_ScoreText = s.first;
        s.screen->m_GoldText = s.second;
        s.data.Score = c.score;
        s.data.TempGold = c.gold;
        s.engine->frame();
        EXPECT_EQ(s.first->text, c.scoreDigits + ui_test::kScoreLabel) << c.score;
        EXPECT_EQ(s.second->text, c.goldDigits) << c.gold;
    }
}

TEST(InGameUI, TextsFollowTheRunEveryFrame) {
    Standalone<InGameUI> s;
    s.screen->m_ScoreText = s.first;
    s.screen->m_GoldText = s.second;
    // A frame before the values change, so that the next one proves the texts are written again
    // and not just once at the start.
    s.engine->frame();
    s.data.Score = 41;
    s.data.TempGold = 2;
    s.engine->frame();
    EXPECT_EQ(s.first->text, "41" + ui_test::kScoreLabel);
    EXPECT_EQ(s.second->text, "2");
}

TEST(LoseUI, WritesScoreAndRunGoldInDecimal) {
    Standalone<LoseUI> s;
    s.screen->m_ScoreText = s.first;
    s.screen->m_GemText = s.second;
    s.data.Score = 1905;
    s.data.TempGold = 64;
    s.engine->frame();
    // The lose screen writes the bare number, without the label that follows the score during a
    // run.
    EXPECT_EQ(s.first->text, "1905");
    EXPECT_EQ(s.second->text, "64");
}

TEST(Screens, WithoutPlayerDataLogOnceAndLeaveTheirTexts) {
    // The missing data logs an error on purpose, so echo is off to keep it out of the test output.
    eng::logSetEcho(false);
    Standalone<LoseUI> s;
    s.screen->m_ScoreText = s.first;
    s.screen->m_DataStorage = nullptr;
    s.first->setText("kept");
    eng::LogCapture log;
    // Three frames and a single error: the message is not repeated with each frame, and the text
    // keeps what it had.
    s.engine->runFrames(3);
    EXPECT_EQ(ui_test::errorCount(log), 1u);
    EXPECT_EQ(s.first->text, "kept");
    eng::logSetEcho(true);
}

struct StageScreens : ui_test::ContentFixture {
    UIControl& registry() const { return *UIControl::Current(); }
    eng::Text& loseGold() const { return *registry().m_LoseUI->getComponent<LoseUI>()->m_GemText; }
    eng::Text& loseScore() const { return *registry().m_LoseUI->getComponent<LoseUI>()->m_ScoreText; }
    GameControl& run() const { return *GameControl::CurrentGameCotntrol; }
    // Stops as soon as play begins and gives up after 400 frames, so a run that hangs fails
    // instead of looping forever. The assertion leaves this helper alone; the calling test goes
    // on.
    void untilGame() {
        for (int i = 0; i < 400 && run().GameState != GameStates::Game; ++i) engine->frame();
        ASSERT_EQ(run().GameState, GameStates::Game);
    }
};

TEST_F(StageScreens, LoseScreenShowsTheRunsGoldAfterItWasBanked) {
    load("Stage1");
    untilGame();
    data().Gold = 500;
    data().TempGold = 9;
    data().Score = 77;
    data().HighScore = 60;
    run().Life = 0;
    engine->frame(); // the loss: bank, show the lose screen, and draw it
    ASSERT_TRUE(registry().m_LoseUI->activeSelf());
    // Right from the first frame it is drawn in: no zeros before the numbers.
    EXPECT_EQ(data().Gold, 509);
    EXPECT_EQ(loseGold().text, "9");
    EXPECT_EQ(loseScore().text, "77");
    EXPECT_NE(engine->module<eng::UI>().findText("77"), nullptr);
    // The best score, which this run has just raised.
    EXPECT_EQ(registry().m_LoseUI->getComponent<LoseUI>()->HighScoreText->text, "77");
    EXPECT_FALSE(registry().m_InGameUI->activeSelf());
}

// NEW BEST says the run beat the best stored when it started, though the loss has already
// raised the best to this run's score; an equal or lower score is no new best.
TEST_F(StageScreens, TheLoseScreenSaysNewBestOnlyWhenTheScoreBeatsTheStoredBest) {
    struct Case {
        int storedBest;
        int score;
        bool newBest;
    };
    for (const Case c : {Case{60, 77, true}, Case{77, 77, false}, Case{100, 77, false}, Case{0, 1, true}}) {
        engine->module<eng::Storage>().store().setInt("HighScore", c.storedBest);
        data().HighScore = c.storedBest;
        load("Stage1");
        untilGame();
        data().Score = c.score;
        run().Life = 0;
        engine->runFrames(3);
        ASSERT_TRUE(registry().m_LoseUI->activeSelf());
        EXPECT_EQ(data().HighScore, std::max(c.storedBest, c.score));
        EXPECT_EQ(engine->module<eng::UI>().findText("NEW BEST") != nullptr, c.newBest)
            << c.storedBest << " " << c.score;
    }
}

// The controls are shown from the moment steering works (the run proper, not its opening) until
// the rider's first steer, on every run until then; a finger on the road is a steer.
TEST_F(StageScreens, TheSteeringHintShowsFromTheRunProperUntilTheFirstSteer) {
    auto hint = [this] { return engine->find("SteerHint")->getComponent<SteerHint>()->Hint->activeInHierarchy(); };
    GameControl::HoldLife = true; // an unsteered bike must not crash out of the run meanwhile
    for (int run = 0; run < 2; ++run) {
        load("Stage1");
        EXPECT_FALSE(hint()) << run; // the opening steers nothing
        untilGame();
        engine->frame();
        EXPECT_TRUE(hint()) << run;
        EXPECT_NE(engine->module<eng::UI>().findText("HOLD LEFT OR RIGHT TO STEER"), nullptr);
        engine->runFrames(600);
        EXPECT_TRUE(hint()) << run; // still there while the rider has not steered
    }
    GameControl::HoldLife = false;
    // A thumb on the right half of the road, below every button.
    ui_test::tap(*engine, {1100.0f, 600.0f});
    EXPECT_FALSE(hint());
    EXPECT_EQ(engine->module<eng::Storage>().store().getInt(SteerHint::SteeredKey), 1);
    load("Stage1");
    untilGame();
    engine->frame();
    EXPECT_FALSE(hint());
}

// A tap on a button is the button's, not a steer: the hint stays.
TEST_F(StageScreens, ATapOnSkipIsNoSteerForTheHint) {
    load("Stage1");
    untilGame();
    engine->frame();
    ASSERT_TRUE(ui_test::tapButton(*engine, "InGameUI.BtnSkip"));
    engine->frame();
    EXPECT_TRUE(engine->find("SteerHint")->getComponent<SteerHint>()->Hint->activeInHierarchy());
    EXPECT_EQ(engine->module<eng::Storage>().store().getInt(SteerHint::SteeredKey, 0), 0);
}

TEST_F(StageScreens, InRunDisplayShowsTheRunningScoreOnceTheRunBegins) {
    load("Stage1");
    untilGame();
    // A second of play lets the score rise above zero.
    engine->runFrames(60);
    auto* hud = registry().m_InGameUI->getComponent<InGameUI>();
    ASSERT_NE(hud, nullptr);
    EXPECT_GT(data().Score, 0);
    // Compared with the live score, since the exact value depends on how far the run got.
    EXPECT_EQ(hud->m_ScoreText->text, std::to_string(data().Score) + ui_test::kScoreLabel);
}

// Retry and restart load the scene that is active, whatever it is called; back and exit load the
// menu. Each plays "Button1" first.
struct SceneButtons : ui_test::ContentFixture {
    int arenaBuilds = 0;
    // Filled in again by each build of the scene. A copy taken before a reload turns empty when
    // the old component is destroyed.
    eng::Ref<InGameUI> hud;
    eng::Ref<LoseUI> lose;

    SceneButtons() {
        // Runs at each load of "Practice Arena", not here. The scene brings its own sound gallery
        // with a "Button1" clip, because the buttons play that sound and the test counts it.
        engine->scenes().add("Practice Arena", [this](eng::Engine& e) {
            ++arenaBuilds;
            eng::GameObject& gallery = e.createObject("SoundGallery");
            gallery.addComponent<eng::AudioSource>();
            auto& table = gallery.addComponent<SoundGallery>();
            table.sounds = {eng::synth::makeClip("Button1", eng::synth::tone(eng::synth::Wave::Sine, 440.0f, 0.1f))};
            eng::GameObject& screens = e.createObject("Screens");
            hud = &screens.addComponent<InGameUI>();
            lose = &screens.addComponent<LoseUI>();
            hud->m_DataStorage = &data();
            lose->m_DataStorage = &data();
        });
    }
    // Old events are cleared first, so the sound count belongs to this press alone. The frame
    // afterwards carries out the scene load the button asked for.
    void press(void (*pressIt)(SceneButtons&)) {
        sound().clearEvents();
        pressIt(*this);
        engine->frame();
    }
};

TEST_F(SceneButtons, RetryAndRestartReloadTheActiveSceneWhateverItsName) {
    using Press = void (*)(SceneButtons&);
    // Naming the type turns each lambda into the same function pointer, so that both fit in one
    // list.
    for (Press p : {Press{[](SceneButtons& f) { f.lose->Retry(); }}, Press{[](SceneButtons& f) { f.hud->BtnRestart(); }}}) {
        load("Practice Arena");
        const int builds = arenaBuilds;
        // Copied before the press, because the rebuild points lose at the new screen.
        const eng::Ref<LoseUI> before = lose;
        press(p);
        EXPECT_EQ(engine->activeScene(), "Practice Arena");
        EXPECT_EQ(arenaBuilds, builds + 1);
        EXPECT_FALSE(before); // the old scene's screen is gone: a fresh scene, not the same one kept
        EXPECT_EQ(sound().count(eng::AudioEvent::Kind::OneShot, "Button1"), 1u);
    }
}

TEST_F(SceneButtons, RetryInTheStageReloadsTheStage) {
    load("Stage1");
    const eng::Ref<GameControl> before = GameControl::CurrentGameCotntrol;
    UIControl::Current()->m_LoseUI->getComponent<LoseUI>()->Retry();
    engine->frame();
    EXPECT_EQ(engine->activeScene(), "Stage1");
    EXPECT_FALSE(before);
    ASSERT_NE(GameControl::CurrentGameCotntrol, nullptr);
    // The new run is back in its opening state and has not reached Game yet.
    EXPECT_EQ(GameControl::CurrentGameCotntrol->GameState, GameStates::GoBehind);
}

TEST_F(SceneButtons, BackAndExitLoadTheMainMenu) {
    using Press = void (*)(SceneButtons&);
    for (Press p : {Press{[](SceneButtons& f) { f.lose->Exit(); }}, Press{[](SceneButtons& f) { f.hud->BtnBack(); }}}) {
        load("Practice Arena");
        press(p);
        EXPECT_EQ(engine->activeScene(), "MainMenu");
        EXPECT_EQ(sound().count(eng::AudioEvent::Kind::OneShot, "Button1"), 1u);
    }
}

TEST_F(SceneButtons, SkipOnlySounds) {
    load("Practice Arena");
    // The build count shows that the scene was not reloaded, which its unchanged name alone could
    // not.
    const int builds = arenaBuilds;
    press([](SceneButtons& f) { f.hud->BtnSkip(); });
    EXPECT_EQ(engine->activeScene(), "Practice Arena");
    EXPECT_EQ(arenaBuilds, builds);
    EXPECT_EQ(sound().count(eng::AudioEvent::Kind::OneShot, "Button1"), 1u);
}
