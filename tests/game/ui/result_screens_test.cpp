/*
 * Takes the result screens from the win screen through the reward boxes and the unlock screen to
 * the main menu, and reads back what is shown, which sounds were played and how often the store
 * was flushed. The fixture loads the rewards scene on a headless engine with a store that counts
 * flushes; tests call the button methods directly and step frames at 60 to the second.
 * LevelResults switches between the screens, so a test of the boxes first has to continue from the
 * win screen. The last test does without the fixture and reaches the win screen by losing a run in
 * a level.
 */
#include <functional>
#include <string>

#include "engine/platform/headless/headless_platform.h"
#include "engine/storage/cached_store.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_burst.h"
#include "game/data/scene_names.h"
#include "game/run/game_control.h"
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

// The Rewards scene: the result screens in turn, from the win screen on.
struct Results : ::testing::Test {
    // The engine owns the store; this pointer is taken before the move, because the unique_ptr is
    // empty afterwards.
    WatchedStore* store = nullptr;
    std::unique_ptr<eng::Engine> engine;

    // The order matters: the store goes into the options before the engine is made, and the
    // content is registered before its scene is loaded. The closing frame lets the first screen
    // start before a test looks at it.
    Results() {
        eng::logSetEcho(false);
        eng::HeadlessOptions o;
        auto s = std::make_unique<WatchedStore>();
        store = s.get();
        o.store = std::move(s);
        engine = eng::makeHeadlessEngine(std::move(o));
        registerContent(*engine);
        engine->loadScene(Quarnel::Skyvane::kRewardsScene);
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
    // An unset reference counts as not shown. Only the object's own flag is read, so a hidden
    // parent makes no difference here.
    static bool shown(const eng::Ref<eng::GameObject>& o) { return o.get() && o.get()->activeSelf(); }
    static bool shown(const eng::Image* i) { return i->gameObject().activeSelf(); }
    std::size_t oneShots(const char* clip) const {
        return eng::headlessAudio(*engine).count(eng::AudioEvent::Kind::OneShot, clip);
    }
    // Adding 0.5 rounds to the nearest frame. 1.05 s gives 63 frames even if the float product
    // lands just under 63, where plain truncation would give 62.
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
    EXPECT_TRUE(shown(ui().m_WinUI));
    for (const eng::Image* g : w.m_GoldImages) EXPECT_FALSE(shown(g));
    for (eng::ParticleBurst* p : w.m_Particles) EXPECT_GT(p->particleCount(), 0);
    // Three frames past the first interval: enough for the first image and too early for the
    // second.
    seconds(LevelResults::kGoldInterval + 0.05f);
    EXPECT_TRUE(shown(w.m_GoldImages[0]));
    EXPECT_FALSE(shown(w.m_GoldImages[1]));
    seconds(2.0f);
    for (const eng::Image* g : w.m_GoldImages) EXPECT_TRUE(shown(g));
    // One sound per image. More than three would mean that the reveal went on after the last one.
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
    // The test fixes no particular rewards; it checks that each index lies in 0 to 2.
    for (int index : r.m_RewardIndex) EXPECT_TRUE(index >= 0 && index < 3) << index;

    int flushes = store->flushes;
    r.Btn_Reward(4);
    EXPECT_FALSE(shown(r.m_RewardBoxes[4]));
    EXPECT_TRUE(shown(r.m_RewardImages[4]));
    EXPECT_EQ(r.m_GoldImages[0]->sprite.name, "CounterOn");
    // The increment moves the expected count along, so the later comparison with flushes means no
    // further save.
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

    r.Btn_Reward(0);
    bool continueShownAtSave = false;
    // Set after two boxes are open, so it records the third box's save: Continue must already be
    // visible when the flush happens.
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
    // The events are not cleared in this test, so the count includes clicks from the steps before
    // this one.
    EXPECT_EQ(oneShots("Click"), 2u);
    flow().BtnUnlockContinue();
    engine->frame();
    EXPECT_EQ(engine->activeScene(), Quarnel::Skyvane::kMainMenuScene);
}

// Where a player meets them: a level from the level select ends on the win screen.
TEST(LevelResultsInALevel, ALostRunEndsOnTheWinScreen) {
    eng::logSetEcho(false);
    auto engine = eng::makeHeadlessEngine();
    registerContent(*engine);
    engine->loadScene(Quarnel::Skyvane::kLevelScene);
    // Five seconds of frames to get through the run's opening; the assertion below confirms that
    // play has begun.
    engine->runFrames(5 * 60);
    GameControl* run = GameControl::CurrentGameCotntrol;
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->GameState, GameStates::Game);
    // With no life left, the next frame ends the run and brings up the lose screen.
    run->Life = 0;
    engine->frame();
    UIControl& ui = *UIControl::Current();
    EXPECT_TRUE(ui.m_LoseUI->activeSelf());
    // The lose screen stays for kAfterRunEnd seconds before the win screen takes over. Two extra
    // frames cover the truncated product and the frame in which the switch happens.
    engine->runFrames(static_cast<int>(LevelResults::kAfterRunEnd * 60.0f) + 2);
    EXPECT_FALSE(ui.m_LoseUI->activeSelf());
    EXPECT_TRUE(ui.m_WinUI->activeSelf());
    eng::logSetEcho(true);
}
