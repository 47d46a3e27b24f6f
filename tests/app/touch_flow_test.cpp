// Every flow of the screens, as a finger plays it: each button pressed by a tap at the centre of
// the rectangle the game drew it in (input-script `tap` lines), in English and in Persian, whose
// layout runs right to left.
#include <gtest/gtest.h>

#include <functional>

#include "app_paths.h"
#include "engine/storage/sqlite_store.h"
#include "process.h"
#include "taps.h"

namespace {

using apptest::Played;
using apptest::Taps;
using apptest::TraceFrame;

// Compares the whole list in order, so an extra screen left open fails as surely as a missing one.
bool screensAre(const TraceFrame& f, const std::vector<std::string>& screens) { return f.screens == screens; }

// One row of the table: what to start, what to tap, and what must hold once the run is over.
struct Flow {
    const char* name;
    std::vector<std::string> args;
    Taps taps;
    // Frames to run past the last step, so that its effect reaches the trace before the run ends.
    int after;
    int gold; // banked before the flow
    // Called only after playTaps succeeded and the trace proved not to be empty, so it may use
    // frames.back() freely.
    std::function<void(const Played&)> check;
};

// From the splash: the start screen's PLAY, then the level select's MAIN MENU.
Taps toMainMenu() { return Taps().tap("StartUI.StartGame", 170).tap("LevelsUI.BtnMainMenu", 60); }

// Builds the table afresh for one language. The language check captures `lang` by value because
// the caller passes a temporary string, which is gone by the time the check is called.
std::vector<Flow> flows(const std::string& lang) {
    // Flows that open directly on a scene need no splash wait: their first tap comes at frame 10
    // on the menu, against 170 from a normal start.
    const std::vector<std::string> menu = {"--scene", "MainMenu"};
    const std::vector<std::string> stage = {"--scene", "Stage1"};
    return {
        {"first start to a run", {}, toMainMenu().tap("MainMenuUI.Btn_Play", 60), 30, 0,
         [](const Played& p) { EXPECT_EQ(p.frames.back().scene, "Stage1"); }},
        {"lose, retry, lose, menu", stage, Taps().tap("LoseUI.Retry", 1000).tap("LoseUI.Exit", 1100), 30, 0,
         [](const Played& p) {
             // Nothing steers here, so the long waits leave time for each run to be lost. The taps
             // fall on frames 1000 and 2100, and a tap before the lose screen is up would fail the
             // flow.
             EXPECT_EQ(p.frames.back().scene, "MainMenu");
             EXPECT_TRUE(screensAre(p.frames.back(), {"MainMenuUI"}));
         }},
        {"level select, a level, lose, its results, back to the main menu", {},
         Taps()
             .tap("StartUI.StartGame", 170)
             .tap("Btn_Level.BtnClicked:1", 60)
             .tap("LoseUI.Exit", 1400)
             .tap("LevelResults.BtnWinContinue", 100)
             .tap("RandomRewardUI.Btn_Reward:1", 100)
             .tap("RandomRewardUI.Btn_Reward:2", 60)
             .tap("RandomRewardUI.Btn_Reward:3", 60)
             .tap("LevelResults.BtnRewardContinue", 180)
             .tap("LevelResults.BtnUnlockContinue", 100),
         30, 0,
         [](const Played& p) {
             EXPECT_TRUE(screensAre(p.frames.back(), {"MainMenuUI"}));
             EXPECT_GT(std::stoi(p.store.at("Gold")), 0) << "the boxes paid";
             // The run ends on the main menu, long after the level's lose screen has closed, so
             // all the frames are searched for one that has both the scene and the button.
             bool offered = false;
             for (const TraceFrame& f : p.frames) offered = offered || (f.scene == "LevelDesign_Varnel" && apptest::shows(f, "ReplayButtons.WatchReplay"));
             EXPECT_TRUE(offered) << "the level's run was recorded";
         }},
        {"a result screen's free coins and back", {},
         Taps()
             .tap("StartUI.StartGame", 170)
             .tap("Btn_Level.BtnClicked:1", 60)
             .tap("LoseUI.Exit", 1400)
             .tap("LevelResults.BtnWinWatchVideo", 100)
             .tap("FreeCoinUI.Btn_Back", 60),
         30, 0, [](const Played& p) { EXPECT_TRUE(screensAre(p.frames.back(), {"MainMenuUI", "WinUI"})); }},
        {"bike shop: page, buy, back chooses it", menu,
         Taps().tap("MainMenuUI.Btn_Bikes", 10).tap("BikesUI.BtnRight", 60).tap("BikesUI.Btn_Unlock", 60).tap("BikesUI.Btn_Back", 60),
         30, 1000,
         [](const Played& p) {
             EXPECT_TRUE(screensAre(p.frames.back(), {"MainMenuUI"}));
             EXPECT_EQ(p.store.at("m_BikeUnlocked_1"), "1");
             // No tap chooses the bike: paging to it, unlocking it and going back must be enough
             // to save it as the current one.
             EXPECT_EQ(p.store.at("Bikenum"), "1");
             // The store was seeded with 1000, so the purchase must take exactly 300.
             EXPECT_EQ(p.store.at("Gold"), "700");
         }},
        {"stage shop: buy, choose, play it, its loss offers the replay", menu,
         Taps()
             .tap("MainMenuUI.Btn_Stages", 10)
             .tap("StagesUI.BtnRight", 60)
             .tap("StagesUI.Btn_Unlock", 60)
             .tap("StagesUI.BtnBack", 60)
             .tap("MainMenuUI.Btn_Play", 60)
             .wait(1300),
         3, 1000,
         [](const Played& p) {
             // The taps fall on frames 10, 70, 130, 190 and 250, and the wait moves the end to
             // 1550. With 3 frames more, the run stops while the lose screen is still up, which is
             // why the last frame can be checked for it.
             EXPECT_EQ(p.frames.back().scene, "Stage2");
             EXPECT_EQ(p.frames.back().state, "Lose");
             EXPECT_TRUE(apptest::shows(p.frames.back(), "ReplayButtons.WatchReplay"));
             EXPECT_EQ(p.store.at("Stage"), "1");
             EXPECT_TRUE(p.store.count("BestRun_Stage2"));
         }},
        {"free coins from a shop: a whole video pays, back to the shop", menu,
         Taps()
             .tap("MainMenuUI.Btn_Bikes", 10)
             .tap("BikesUI.BtnAddCoin", 60)
             .tap("FreeCoinUI.Btn_WatchVideo", 60)
             .tap("FreeCoinUI.Btn_Back", 400),
         30, 0,
         [](const Played& p) {
             EXPECT_TRUE(screensAre(p.frames.back(), {"BikesUI"}));
             // This flow seeds no gold, so the whole 100 comes from the one video.
             EXPECT_EQ(p.store.at("Gold"), "100");
         }},
        {"language on the start screen, mute and ghost on the main menu", {},
         Taps()
             .tap("LanguageSwitcher.SelectNextLanguage", 170)
             .tap("StartUI.StartGame", 60)
             .tap("LevelsUI.BtnMainMenu", 60)
             .tap("MainMenuUI.BtnMute", 60)
             .tap("GhostToggle.BtnGhost", 60),
         30, 0,
         [lang](const Played& p) {
             // Each tap on a switch is kept in the saved progress.
             EXPECT_EQ(p.store.at("CURRENT_LANGUAGE"), lang == "EN" ? "FA" : "EN");
             EXPECT_EQ(p.store.at("MuteMusic"), "1");
             EXPECT_EQ(p.store.at("Ghost"), "0");
         }},
        {"back on the level select, the rate question, a shop, a run", {},
         Taps()
             .tap("StartUI.StartGame", 170)
             .tap("LevelsUI.BtnBack", 60)
             .tap("StartUI.BtnExit", 60)
             .tap("RateQuestionUI.BtnClose", 60)
             .tap("StartUI.StartGame", 60)
             .tap("LevelsUI.BtnMainMenu", 60)
             .tap("MainMenuUI.Btn_Stages", 60)
             .tap("StagesUI.BtnBack", 60)
             .tap("MainMenuUI.Btn_Play", 60)
             .tap("InGameUI.BtnBack", 400),
         30, 0,
         [](const Played& p) {
             // The tap on the in-game back button comes 400 frames after PLAY, so this checks
             // leaving a run for the main menu with no other screen left over it.
             EXPECT_EQ(p.frames.back().scene, "MainMenu");
             EXPECT_TRUE(screensAre(p.frames.back(), {"MainMenuUI"}));
         }},
        {"EXIT, then QUIT on the rate question ends the game", {},
         Taps().tap("StartUI.BtnExit", 170).tap("RateQuestionUI.BtnExit", 60), 300, 0,
         [](const Played& p) { EXPECT_LT(p.frames.back().frame, 170 + 60 + 300) << "the game quit"; }},
    };
}

} // namespace

class AppTouchFlow : public ::testing::TestWithParam<const char*> {};

// Plays the flows one after another for one language. A failed ASSERT ends the test and leaves the
// remaining flows unplayed, while a failed EXPECT inside a check lets the loop go on.
TEST_P(AppTouchFlow, EveryFlowOfTheScreensGoesByTapsAlone) {
    std::vector<Flow> all = flows(GetParam());
    const apptest::ScratchDir dir(std::string("touch_flow_") + GetParam());
    int n = 0;
    for (Flow& f : all) {
        // Adds the flow's name to any failure below, which would otherwise not tell which row it
        // came from.
        SCOPED_TRACE(f.name);
        // Each flow gets its own folder (data0, data1, ...), so gold, unlocks and settings saved
        // by one cannot change the next. The script, trace and log share the scratch folder and
        // are overwritten.
        const std::string data = dir + ("/data" + std::to_string(n++)).c_str();
        {
            // The block ends the store handle's life before the game opens the same database.
            auto store = eng::SqliteStore::open(data + "/progress.db");
            ASSERT_NE(store, nullptr);
            // The flows' arguments name no language, so the saved setting is what puts the game in
            // the one under test.
            store->setString("CURRENT_LANGUAGE", GetParam());
            // With zero gold the key is not written at all, so the flow starts without a saved
            // balance.
            if (f.gold) store->setInt("Gold", f.gold);
            ASSERT_TRUE(store->flush());
        }
        Played p;
        ASSERT_TRUE(apptest::playTaps(f.taps, f.args, dir, data, f.after, p));
        ASSERT_FALSE(p.frames.empty());
        f.check(p);
    }
}

// Runs the whole table twice; the value is also the language code saved in the store and part of
// the scratch folder's name.
INSTANTIATE_TEST_SUITE_P(Languages, AppTouchFlow, ::testing::Values("EN", "FA"));
