#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/storage/cached_store.h"
#include "engine/storage/memory_store.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_burst.h"
#include "engine/ui/text.h"
#include "game/ads/free_coin_ui.h"
#include "game/data/scene_names.h"
#include "game/run/game_control.h"
#include "game/ui/level_outcome.h"
#include "game/ui/level_results.h"
#include "game/ui/random_reward_ui.h"
#include "game/ui/reward_unock_ui.h"
#include "game/ui/ui_control.h"
#include "game/ui/win_ui.h"
#include "ui_fixture.h"

using Quarnel::Skyvane::UI::LevelResults;
using Quarnel::Skyvane::UI::RandomRewardUI;
using Quarnel::Skyvane::UI::RewardUnockUI;
using Quarnel::Skyvane::UI::UIControl;
using Quarnel::Skyvane::UI::WinUI;

namespace {

// A store that tells the test when it is flushed.
class WatchedStore final : public eng::CachedStore {
public:
    // May stay empty. It is called from inside flush, so it sees the screens as they are at the
    // moment of the save.
    std::function<void()> onFlush;
    int flushes = 0;
    // Counts first, then calls the hook, and only then lets the base class do its work.
    bool flush() override {
        ++flushes;
        if (onFlush) onFlush();
        return CachedStore::flush();
    }

protected:
    // Reports success and writes nothing, so no data outlives the test.
    bool persist(const eng::StoreChanges&, const eng::StoreMap&) override { return true; }
};

// The result screens in turn over the main menu, from the win screen on, as a lost level leaves
// them.
struct Results : ::testing::Test {
    static constexpr int kRunGold = 31;
    // The engine owns the store; this pointer is taken before the move, because the unique_ptr is
    // empty afterwards.
    WatchedStore* store = nullptr;
    std::unique_ptr<eng::Engine> engine;

    Results() {
        eng::logSetEcho(false);
        eng::HeadlessOptions o;
        auto s = std::make_unique<WatchedStore>();
        store = s.get();
        o.store = std::move(s);
        engine = eng::makeHeadlessEngine(std::move(o));
        registerContent(*engine);
        engine->assets().get<Quarnel::Skyvane::DataAssets::DataStorage>().TempGold = kRunGold;
        Quarnel::Skyvane::UI::levelOutcome(*engine)->ResultsDue = true;
        engine->loadScene(Quarnel::Skyvane::kMainMenuScene);
        engine->frame();
    }
    ~Results() override { eng::logSetEcho(true); }

    UIControl& ui() const { return *UIControl::Current(); }
    template <class Screen>
    Screen& screen(const eng::Ref<eng::GameObject>& o) const {
        return *o.get()->getComponent<Screen>();
    }
    WinUI& win() const { return screen<WinUI>(ui().m_WinUI); }
    RandomRewardUI& boxes() const { return screen<RandomRewardUI>(ui().m_RandomRewardUI); }
    LevelResults& flow() const { return *engine->find("LevelResults")->getComponent<LevelResults>(); }
    Quarnel::Skyvane::DataAssets::DataStorage& data() const {
        return engine->assets().get<Quarnel::Skyvane::DataAssets::DataStorage>();
    }
    static bool shown(const eng::Ref<eng::GameObject>& o) { return o.get() && o.get()->activeSelf(); }
    static bool shown(const eng::Image* i) { return i->gameObject().activeSelf(); }
    std::size_t oneShots(const char* clip) const {
        return eng::headlessAudio(*engine).count(eng::AudioEvent::Kind::OneShot, clip);
    }
    void seconds(float s) { engine->runFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    // On to the random-reward screen, its start hook run.
    void toBoxes() {
        flow().BtnWinContinue();
        engine->frame();
    }
};

} // namespace

TEST_F(Results, TheWinScreenBurstsAndRevealsItsGoldOneByOneThenStops) {
    WinUI& w = win();
    ASSERT_EQ(w.m_GoldImages.size(), 3u);
    // The heaps stand for the run's gold: three shares of it, and the sum beside the coin.
    EXPECT_EQ(flow().BankedGold->text, std::to_string(kRunGold));
    ASSERT_EQ(flow().HeapGold.size(), 3u);
    EXPECT_EQ(flow().HeapGold[0]->text, "+11");
    EXPECT_EQ(flow().HeapGold[2]->text, "+10");
    EXPECT_TRUE(shown(ui().m_WinUI));
    for (const eng::Image* g : w.m_GoldImages) EXPECT_FALSE(shown(g));
    for (eng::ParticleBurst* p : w.m_Particles) EXPECT_GT(p->particleCount(), 0);
    seconds(LevelResults::kGoldInterval + 0.05f);
    EXPECT_TRUE(shown(w.m_GoldImages[0]));
    EXPECT_FALSE(shown(w.m_GoldImages[1]));
    seconds(2.0f);
    for (const eng::Image* g : w.m_GoldImages) EXPECT_TRUE(shown(g));
    EXPECT_EQ(oneShots("Pick1"), 3u);
    // One call too many: nothing is revealed past the last image, and it says so.
    eng::LogCapture log;
    w.ShowGold();
    EXPECT_EQ(w.m_GoldCounter, 3);
    EXPECT_EQ(oneShots("Pick1"), 3u);
    EXPECT_TRUE(log.contains("past the last"));
}

TEST_F(Results, OfflineTheWatchButtonShowsTheNoticeForThreeSecondsFromTheFirstPress) {
    eng::headlessPlatform(*engine).reachabilitySetting = eng::Reachability::NotReachable;
    win().WatchVideo();
    EXPECT_TRUE(shown(ui().m_NoNetworkUI));
    seconds(2.0f);
    win().WatchVideo(); // does not push the first hide back
    // Now 3.05 s after the first press but only 1.05 s after the second. A hide counted from the
    // second press would leave the notice up.
    seconds(1.05f);
    EXPECT_FALSE(shown(ui().m_NoNetworkUI));
    EXPECT_EQ(oneShots("Click"), 2u);

    eng::headlessPlatform(*engine).reachabilitySetting = eng::Reachability::ViaLocalNetwork;
    win().WatchVideo();
    engine->frame();
    EXPECT_FALSE(shown(ui().m_NoNetworkUI));
    EXPECT_EQ(oneShots("Click"), 3u);
}

TEST_F(Results, ABoxOpensOnceAndTheThirdShowsContinueBeforeTheSave) {
    toBoxes();
    RandomRewardUI& r = boxes();
    EXPECT_FALSE(shown(r.m_BtnContinue));
    for (const eng::Image* i : r.m_RewardImages) EXPECT_FALSE(shown(i));
    for (int index : r.m_RewardIndex) EXPECT_TRUE(index >= 0 && index < 3) << index;

    int flushes = store->flushes;
    const int gold = data().Gold;
    int goldAtSave = -1;
    store->onFlush = [&] { goldAtSave = data().Gold; };
    r.Btn_Reward(4);
    // The box pays what it shows, before the save that keeps it.
    EXPECT_EQ(r.PrizeTexts[4]->text, "+" + std::to_string(r.PrizeOf(4)));
    EXPECT_GT(r.PrizeOf(4), 0);
    EXPECT_EQ(data().Gold, gold + r.PrizeOf(4));
    EXPECT_EQ(goldAtSave, data().Gold);
    EXPECT_EQ(store->getInt("Gold"), data().Gold);
    EXPECT_FALSE(shown(r.m_RewardBoxes[4]));
    EXPECT_TRUE(shown(r.m_RewardImages[4]));
    EXPECT_EQ(r.m_GoldImages[0]->sprite.name, "CounterOn");
    EXPECT_EQ(store->flushes, ++flushes);
    EXPECT_EQ(oneShots("Pick1"), 1u);
    // The same box again: no sound, no effect, no save.
    r.Btn_Reward(4);
    EXPECT_EQ(r.m_RewardCounter, 1);
    EXPECT_EQ(store->flushes, flushes);
    EXPECT_EQ(oneShots("Pick1"), 1u);
    // Outside the boxes: nothing either.
    r.Btn_Reward(9);
    r.Btn_Reward(-1);
    EXPECT_EQ(r.m_RewardCounter, 1);
    EXPECT_EQ(data().Gold, gold + r.PrizeOf(4));

    r.Btn_Reward(0);
    bool continueShownAtSave = false;
    store->onFlush = [&] { continueShownAtSave = shown(r.m_BtnContinue); };
    r.Btn_Reward(8);
    EXPECT_TRUE(continueShownAtSave);
    EXPECT_EQ(r.m_RewardCounter, 3);
    // A fourth box stays closed.
    r.Btn_Reward(1);
    EXPECT_TRUE(shown(r.m_RewardBoxes[1]));
    EXPECT_EQ(oneShots("Pick1"), 3u);
}

TEST_F(Results, ContinueLeadsFromScreenToScreenAndBackToTheMenu) {
    toBoxes();
    EXPECT_FALSE(shown(ui().m_WinUI));
    EXPECT_TRUE(shown(ui().m_RandomRewardUI));
    for (int i : {0, 1, 2}) boxes().Btn_Reward(i);
    flow().BtnRewardContinue();
    EXPECT_TRUE(shown(ui().m_RewardUnlockUI));
    EXPECT_FALSE(shown(ui().m_RandomRewardUI));
    engine->frame();
    auto& unlock = screen<RewardUnockUI>(ui().m_RewardUnlockUI);
    unlock.WatchVideo();
    EXPECT_EQ(oneShots("Click"), 2u);
    flow().BtnUnlockContinue();
    engine->frame();
    EXPECT_EQ(engine->activeScene(), Quarnel::Skyvane::kMainMenuScene);
    EXPECT_TRUE(shown(ui().m_MainMenuUI));
    EXPECT_FALSE(shown(ui().m_RewardUnlockUI));
}

// Back on the boxes screen goes on as CONTINUE would, but a reward screen is shown only for gold
// the boxes really paid: with none opened, back leads past REWARD UNLOCKED to the main menu.
TEST_F(Results, BackOnTheBoxesClaimsNoRewardWhenNoBoxWasOpened) {
    const auto back = [this] {
        engine->module<eng::Input>().queueKey(eng::Key::Escape, true);
        engine->frame();
        engine->module<eng::Input>().queueKey(eng::Key::Escape, false);
        engine->frame();
    };
    back(); // the win screen goes on to the boxes
    ASSERT_TRUE(shown(ui().m_RandomRewardUI));
    back();
    EXPECT_FALSE(shown(ui().m_RandomRewardUI));
    EXPECT_FALSE(shown(ui().m_RewardUnlockUI));
    EXPECT_TRUE(shown(ui().m_MainMenuUI));
    EXPECT_EQ(engine->module<eng::UI>().findText("REWARD UNLOCKED"), nullptr);
}

TEST_F(Results, BackAfterOneBoxShowsTheGoldThatBoxPaid) {
    toBoxes();
    ASSERT_TRUE(ui_test::tapButton(*engine, "RandomRewardUI.Btn_Reward", 4));
    const int paid = boxes().GoldPaid;
    ASSERT_GT(paid, 0);
    engine->module<eng::Input>().queueKey(eng::Key::Escape, true);
    engine->frame();
    ASSERT_TRUE(shown(ui().m_RewardUnlockUI));
    EXPECT_EQ(screen<RewardUnockUI>(ui().m_RewardUnlockUI).m_CoinAmount->text, std::to_string(paid));
}

// The win screen's gold heaps fall one by one with a sound each; once the player has gone on,
// the heaps still due fall silently.
TEST_F(Results, TheWinScreensHeapSoundsStopWhenItIsHidden) {
    engine->frame();
    ASSERT_TRUE(ui_test::tapButton(*engine, "LevelResults.BtnWinContinue"));
    ASSERT_FALSE(shown(ui().m_WinUI));
    seconds(3.0f);
    EXPECT_EQ(oneShots("Pick1"), 0u);
    EXPECT_EQ(win().m_GoldCounter, 3); // revealed all the same, for a way back to it
}

TEST_F(Results, TheUnlockScreensWatchVideoOffersFreeCoinsOnlineAndTheNoticeOffline) {
    toBoxes();
    boxes().Btn_Reward(2);
    flow().BtnRewardContinue();
    engine->frame();
    eng::headlessPlatform(*engine).reachabilitySetting = eng::Reachability::ViaLocalNetwork;
    flow().BtnUnlockWatchVideo();
    EXPECT_TRUE(shown(ui().m_AddCoinUI));
    EXPECT_FALSE(shown(ui().m_RewardUnlockUI));
    ui().m_AddCoinUI->getComponent<Quarnel::Skyvane::UI::FreeCoinUI>()->Btn_Back();
    EXPECT_TRUE(shown(ui().m_RewardUnlockUI));
    EXPECT_FALSE(shown(ui().m_AddCoinUI));

    eng::headlessPlatform(*engine).reachabilitySetting = eng::Reachability::NotReachable;
    flow().BtnUnlockWatchVideo();
    EXPECT_TRUE(shown(ui().m_NoNetworkUI));
    EXPECT_FALSE(shown(ui().m_AddCoinUI));
    seconds(WinUI::kNoticeSeconds + 0.1f);
    EXPECT_FALSE(shown(ui().m_NoNetworkUI));
    EXPECT_TRUE(shown(ui().m_RewardUnlockUI));
}

// `--scene Rewards` previews the result screens on their own: the boxes and the free-coins
// video show and count what they would pay, but nothing reaches the store, and leaving the
// preview leaves the gold as it was.
TEST(RewardsPreview, PaysNothingIntoTheStore) {
    eng::logSetEcho(false);
    eng::HeadlessOptions o;
    auto owned = std::make_unique<eng::MemoryStore>();
    eng::MemoryStore& store = *owned;
    store.setInt("Gold", 40);
    o.store = std::move(owned);
    auto engine = eng::makeHeadlessEngine(std::move(o));
    registerContent(*engine);
    engine->loadScene(Quarnel::Skyvane::kRewardsScene);
    engine->runFrames(2);
    auto& data = engine->assets().get<Quarnel::Skyvane::DataAssets::DataStorage>();
    ASSERT_EQ(data.Gold, 40);
    const int flushes = store.flushCount();
    ASSERT_TRUE(ui_test::tapButton(*engine, "LevelResults.BtnWinContinue"));
    for (int box : {0, 4, 8}) ASSERT_TRUE(ui_test::tapButton(*engine, "RandomRewardUI.Btn_Reward", box));
    ASSERT_TRUE(ui_test::tapButton(*engine, "LevelResults.BtnRewardContinue"));
    // The free-coins video, watched to its end.
    ASSERT_TRUE(ui_test::tapButton(*engine, "LevelResults.BtnUnlockWatchVideo"));
    ASSERT_TRUE(ui_test::tapButton(*engine, "FreeCoinUI.Btn_WatchVideo"));
    engine->runFrames(8 * 60);
    EXPECT_GT(data.Gold, 40); // what the screens show while the preview lasts
    EXPECT_EQ(store.getInt("Gold"), 40);
    EXPECT_EQ(store.flushCount(), flushes);
    ASSERT_TRUE(ui_test::tapButton(*engine, "FreeCoinUI.Btn_Back"));
    ASSERT_TRUE(ui_test::tapButton(*engine, "LevelResults.BtnUnlockContinue"));
    engine->frame();
    EXPECT_EQ(engine->activeScene(), Quarnel::Skyvane::kMainMenuScene);
    EXPECT_EQ(data.Gold, 40);
    EXPECT_EQ(store.getInt("Gold"), 40);
    eng::logSetEcho(true);
}

TEST_F(Results, ABoxPrizeSaturatesTheBankedGold) {
    toBoxes();
    data().Gold = std::numeric_limits<int>::max() - 1;
    boxes().Btn_Reward(0);
    EXPECT_EQ(data().Gold, std::numeric_limits<int>::max());
    EXPECT_EQ(store->getInt("Gold"), std::numeric_limits<int>::max());
}

TEST(LevelResultsHeaps, TheSharesAddUpToTheGoldAndNoGoldMakesNoHeap) {
    struct Case {
        int gold, heaps;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{31, 3}, Case{100, 3}}) {
        int sum = 0;
        for (int k = 0; k < c.heaps; ++k) {
            EXPECT_GT(LevelResults::HeapShare(c.gold, c.heaps, k), 0) << c.gold;
            sum += LevelResults::HeapShare(c.gold, c.heaps, k);
        }
        EXPECT_EQ(sum, c.gold);
        EXPECT_EQ(LevelResults::HeapShare(c.gold, c.heaps, c.heaps), 0);
    }
}

namespace {

// A level from the level select, ridden until it is lost, as a player meets what follows.
struct LevelRun : ui_test::ContentFixture {
    eng::LogCapture log;
    UIControl& ui() const { return *UIControl::Current(); }
    static bool shown(const eng::Ref<eng::GameObject>& o) { return o.get() && o.get()->activeInHierarchy(); }
    void loseTheRun() {
        load(Quarnel::Skyvane::kLevelScene);
        engine->runFrames(5 * 60);
        GameControl* run = GameControl::CurrentGameCotntrol;
        ASSERT_NE(run, nullptr);
        ASSERT_EQ(run->GameState, GameStates::Game);
        run->Life = 0;
        engine->frame();
        engine->frame();
    }
    bool anyText(const std::string& fragment) const { return engine->module<eng::UI>().findText(fragment) != nullptr; }
};

} // namespace

TEST_F(LevelRun, ALostRunKeepsItsLoseScreenAndRetryRidesAgainAtOnce) {
    loseTheRun();
    ASSERT_TRUE(shown(ui().m_LoseUI));
    engine->runFrames(10 * 60);
    EXPECT_EQ(engine->activeScene(), Quarnel::Skyvane::kLevelScene);
    EXPECT_TRUE(shown(ui().m_LoseUI));
    EXPECT_FALSE(shown(ui().m_WinUI));
    // The lose screen shows the run and the best score.
    EXPECT_TRUE(anyText(std::to_string(data().HighScore)));
    ASSERT_TRUE(ui_test::tapButton(*engine, "LoseUI.Retry"));
    engine->frame();
    EXPECT_EQ(engine->activeScene(), Quarnel::Skyvane::kLevelScene);
    ASSERT_NE(GameControl::CurrentGameCotntrol, nullptr);
    EXPECT_NE(GameControl::CurrentGameCotntrol->GameState, GameStates::Lose);
    // Ridden again and left by its MENU: there is nothing to report.
    engine->runFrames(4 * 60);
    ASSERT_TRUE(ui_test::tapButton(*engine, "InGameUI.BtnBack"));
    engine->frame();
    EXPECT_EQ(engine->activeScene(), Quarnel::Skyvane::kMainMenuScene);
    EXPECT_FALSE(shown(ui().m_WinUI));
    EXPECT_TRUE(shown(ui().m_MainMenuUI));
    EXPECT_EQ(ui_test::errorCount(log), 0u) << ui_test::errorsOf(log);
}

TEST_F(LevelRun, MenuLeadsThroughTheTruthfulResultsToTheMainMenuAndPaysWhatTheyShow) {
    loseTheRun();
    const int runGold = data().TempGold;
    const int banked = data().Gold;
    ASSERT_TRUE(ui_test::tapButton(*engine, "LoseUI.Exit"));
    engine->frame();
    ASSERT_EQ(engine->activeScene(), Quarnel::Skyvane::kMainMenuScene);
    ASSERT_TRUE(shown(ui().m_WinUI));
    EXPECT_TRUE(shown(ui().m_MainMenuUI)); // beneath, and out of reach
    // Over the main menu only the result screen's own buttons can be pressed.
    const std::vector<std::string> reachable = ui_test::reachableHandlers(*engine);
    EXPECT_EQ(reachable, (std::vector<std::string>{"LevelResults.BtnWinContinue", "LevelResults.BtnWinWatchVideo"}));
    EXPECT_TRUE(anyText("RUN OVER"));
    EXPECT_TRUE(anyText("GOLD BANKED"));
    auto& flow = *engine->find("LevelResults")->getComponent<LevelResults>();
    EXPECT_EQ(flow.BankedGold->text, std::to_string(runGold));
    EXPECT_EQ(data().Gold, banked); // showing pays nothing more than the run banked

    ASSERT_TRUE(ui_test::tapButton(*engine, "LevelResults.BtnWinContinue"));
    ASSERT_TRUE(shown(ui().m_RandomRewardUI));
    engine->frame();
    auto& boxes = *ui().m_RandomRewardUI->getComponent<RandomRewardUI>();
    int revealed = 0;
    for (int box : {2, 4, 6}) ASSERT_TRUE(ui_test::tapButton(*engine, "RandomRewardUI.Btn_Reward", box));
    for (int i = 0; i < RandomRewardUI::kBoxes; ++i) {
        if (boxes.m_BoxOpened[static_cast<std::size_t>(i)])
            revealed += std::stoi(boxes.PrizeTexts[static_cast<std::size_t>(i)]->text);
    }
    EXPECT_EQ(boxes.m_RewardCounter, 3);
    ASSERT_TRUE(ui_test::tapButton(*engine, "LevelResults.BtnRewardContinue"));
    ASSERT_TRUE(shown(ui().m_RewardUnlockUI));
    auto& unlock = *ui().m_RewardUnlockUI->getComponent<RewardUnockUI>();
    EXPECT_EQ(unlock.m_CoinAmount->text, std::to_string(revealed));
    EXPECT_EQ(data().Gold - banked, revealed);
    EXPECT_EQ(boxes.GoldPaid, revealed);

    ASSERT_TRUE(ui_test::tapButton(*engine, "LevelResults.BtnUnlockContinue"));
    EXPECT_EQ(engine->activeScene(), Quarnel::Skyvane::kMainMenuScene);
    EXPECT_FALSE(shown(ui().m_RewardUnlockUI));
    EXPECT_TRUE(shown(ui().m_MainMenuUI));
    // The main menu shows the gold, boxes included, and the best score.
    EXPECT_TRUE(anyText(std::to_string(data().Gold)));
    EXPECT_TRUE(anyText(std::to_string(data().HighScore)));
    // No result text ever claimed a finished level.
    EXPECT_FALSE(anyText("COMPLETE"));
    EXPECT_EQ(ui_test::errorCount(log), 0u) << ui_test::errorsOf(log);
}

TEST_F(LevelRun, OnlineTheWatchVideoButtonsOfferFreeCoinsAndComeBack) {
    eng::headlessPlatform(*engine).reachabilitySetting = eng::Reachability::ViaLocalNetwork;
    loseTheRun();
    ASSERT_TRUE(ui_test::tapButton(*engine, "LoseUI.Exit"));
    engine->frame();
    ASSERT_TRUE(ui_test::tapButton(*engine, "LevelResults.BtnWinWatchVideo"));
    EXPECT_TRUE(shown(ui().m_AddCoinUI));
    EXPECT_FALSE(shown(ui().m_WinUI));
    ASSERT_TRUE(ui_test::tapButton(*engine, "FreeCoinUI.Btn_Back"));
    EXPECT_TRUE(shown(ui().m_WinUI));
    EXPECT_FALSE(shown(ui().m_AddCoinUI));
    EXPECT_FALSE(shown(ui().m_BikesUI));

    eng::headlessPlatform(*engine).reachabilitySetting = eng::Reachability::NotReachable;
    ASSERT_TRUE(ui_test::tapButton(*engine, "LevelResults.BtnWinWatchVideo"));
    EXPECT_TRUE(shown(ui().m_NoNetworkUI));
    EXPECT_TRUE(shown(ui().m_WinUI));
    // The notice is drawn over the top of the screen, clear of the win screen's buttons.
    EXPECT_EQ(ui_test::reachableHandlers(*engine),
              (std::vector<std::string>{"LevelResults.BtnWinContinue", "LevelResults.BtnWinWatchVideo"}));
    EXPECT_EQ(ui_test::errorCount(log), 0u) << ui_test::errorsOf(log);
}
