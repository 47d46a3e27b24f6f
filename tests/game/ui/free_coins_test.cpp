/*
 * Plays rewarded videos on the free-coins screen against a local ad network and checks what
 * follows in the gold, the stored save, the log and the screens shown. A test that wants a failure
 * sets the network's behaviour before the shops load. It then opens the free-coins screen from a
 * shop, sets the gold to a known amount, presses watch and runs enough frames for the video to
 * finish. Time passes only by running frames, so the checks fall at chosen moments of the video.
 */
#include <climits>
#include <string>

#include "engine/storage/memory_store.h"
#include "game/ads/iap_control.h"
#include "shop_fixture.h"

namespace {

struct FreeCoins : ui_test::ShopFixture {
    // The free-coins screen opened from the bike shop, the network initialised.
    void openFromBikeShop() {
        loadShops();
        open(registry().m_BikesUI);
        bikes().BtnAddCoin();
        engine->runFrames(30);
    }
    // Counts 60 frames to a second. The cast truncates, so the added half rounds to the nearest
    // frame: 1.01 s gives 60.6 + 0.5 = 61.1, hence 61 frames rather than 60.
    void seconds(float s) { engine->runFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Returns whether the offer is up and, on each call, also checks that the screen is in one of
    // its two consistent states, so calling it is itself a test.
    bool offer() {
        auto& ui = freeCoins();
        const bool on = shown(ui.m_TxtVideo1) && shown(ui.m_TxtVideo2) && shown(ui.m_TxtVideo3) && shown(ui.m_WatchVideoBtn);
        // Tested separately instead of as !on: with only some of the four parts showing, both
        // flags are false and the first expectation fails.
        const bool off = !shown(ui.m_TxtVideo1) && !shown(ui.m_TxtVideo2) && !shown(ui.m_TxtVideo3) && !shown(ui.m_WatchVideoBtn);
        EXPECT_TRUE(on || off) << "the offer shows whole or not at all";
        EXPECT_NE(on, shown(ui.m_TxtCongrats)) << "offer and congratulation never show together";
        EXPECT_EQ(shown(ui.m_TxtCongrats), shown(ui.m_OkBtn));
        return on;
    }
    // A running total for the store, so callers compare it with a value read just before the
    // action. The cast requires the engine's storage to be a MemoryStore.
    int flushes() const {
        return static_cast<eng::MemoryStore&>(engine->module<eng::Storage>().store()).flushCount();
    }
    // Runs one whole failed viewing. The log capture starts after the screen is open, so the
    // expected line has to come from the viewing, not from loading.
    void expectNoCredit(eng::LocalAdBehaviour behaviour, const char* line) {
        ads.behaviour = behaviour;
        openFromBikeShop();
        data().Gold = 10;
        eng::LogCapture log;
        watch();
        EXPECT_EQ(data().Gold, 10);
        EXPECT_TRUE(offer());
        EXPECT_FALSE(log.contains("onReward"));
        EXPECT_TRUE(log.contains(line)) << line;
    }
    // Press watch and let the whole video play.
    void watch(float forSeconds = eng::LocalAdNetwork::kVideoSeconds + 2.0f) {
        // The default time is two seconds longer than the video, leaving room for the request
        // before it and the closing after it.
        freeCoins().Btn_WatchVideo();
        seconds(forSeconds);
    }
};

} // namespace

TEST_F(FreeCoins, ARewardCreditsAHundredSavesAtOnceAndShowsTheCongratulation) {
    eng::LogCapture log;
    openFromBikeShop();
    EXPECT_TRUE(log.contains("LocalTestNetwork Initialized Successfully."));
    EXPECT_TRUE(ads.bannerHidden());
    data().Gold = 40;
    EXPECT_TRUE(offer());
    // Read after opening the screen, so that saves made while loading are not counted.
    const int before = flushes();
    freeCoins().Btn_WatchVideo();
    EXPECT_TRUE(data().m_ResetAddCoinUI);
    // Long enough for the request to be answered and the video to start, but not for the reward to
    // arrive.
    seconds(1.0f);
    EXPECT_TRUE(ads.showing());
    EXPECT_EQ(data().Gold, 40) << "nothing before the reward";
    seconds(eng::LocalAdNetwork::kVideoSeconds);
    EXPECT_EQ(data().Gold, 140);
    EXPECT_EQ(stored("Gold"), 140);
    // Exactly one more flush: the reward is written at once, and only once.
    EXPECT_EQ(flushes(), before + 1);
    EXPECT_FALSE(offer());
    for (const char* line : {"on response local-", "onOpenAd ", "onReward ", "onCloseAd ", "True"}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
    // The zone id is an account setting: the log shows only its last digits.
    EXPECT_FALSE(log.contains(eng::kLocalTestZoneId));

    // Back, and the next visit offers the video again, as often as the player likes.
    freeCoins().Btn_Back();
    EXPECT_TRUE(log.contains("False"));
    EXPECT_FALSE(data().m_ResetAddCoinUI);
    bikes().BtnAddCoin();
    EXPECT_TRUE(offer());
    watch();
    // 140 from the first video plus another 100.
    EXPECT_EQ(data().Gold, 240);
}

// Opened from the stages shop, unlike the other tests, so going back must follow the actual opener
// and not a fixed shop.
TEST_F(FreeCoins, ARequestErrorChangesNothingAndBackReturnsToTheShopThatOpenedIt) {
    ads.behaviour = eng::LocalAdBehaviour::RequestError;
    loadShops();
    open(registry().m_StagesUI);
    stages().BtnAddCoin();
    engine->runFrames(30);
    data().Gold = 75;
    eng::LogCapture log;
    const int before = flushes();
    watch();
    EXPECT_TRUE(log.contains("Error "));
    EXPECT_EQ(data().Gold, 75);
    EXPECT_EQ(flushes(), before);
    EXPECT_TRUE(offer());
    freeCoins().Btn_Back();
    EXPECT_TRUE(shown(registry().m_StagesUI));
    EXPECT_FALSE(shown(registry().m_AddCoinUI));
}

TEST_F(FreeCoins, AVideoClosedEarlyCreditsNothing) { expectNoCredit(eng::LocalAdBehaviour::CloseEarly, "onCloseAd "); }

TEST_F(FreeCoins, AVideoThatFailsToShowCreditsNothing) { expectNoCredit(eng::LocalAdBehaviour::ShowError, "onError "); }

TEST_F(FreeCoins, GoldAtTheTopOfTheRangeStaysThere) {
    openFromBikeShop();
    // Only 30 below the limit, so a plain addition of 100 would overflow a signed int. The credit
    // has to stop at INT_MAX, in memory and in the save.
    data().Gold = INT_MAX - 30;
    watch();
    EXPECT_EQ(data().Gold, INT_MAX);
    EXPECT_EQ(stored("Gold"), INT_MAX);
}

TEST_F(FreeCoins, AFailedStartIsOnlyLogged) {
    ads.behaviour = eng::LocalAdBehaviour::InitFail;
    // Capturing starts before the shops load, because the refusal is logged while the screen is
    // being opened.
    eng::LogCapture log;
    openFromBikeShop();
    EXPECT_TRUE(log.contains("LocalTestNetwork: initialisation refused"));
    EXPECT_EQ(ui_test::errorCount(log), 0u) << ui_test::errorsOf(log);
    data().Gold = 5;
    watch();
    EXPECT_EQ(data().Gold, 5);
    EXPECT_TRUE(offer());
}

// The phone's back while the video plays is the video's: it neither closes the free-coins screen
// under it nor cuts the video short, which then pays as ever; back after it goes back.
TEST_F(FreeCoins, BackDuringTheVideoClosesNothingItPlaysOver) {
    openFromBikeShop();
    data().Gold = 40;
    // Goes through a tap on the button instead of calling the handler, so the press takes the
    // player's route. The rest means nothing without a playing video, hence the ASSERTs.
    ASSERT_TRUE(ui_test::tapButton(*engine, "FreeCoinUI.Btn_WatchVideo"));
    seconds(1.0f);
    ASSERT_TRUE(ads.showing());
    // Key down and key up get a frame each, so the second round counts as a new press and not as a
    // held key.
    for (int press = 0; press < 2; ++press) {
        engine->module<eng::Input>().queueKey(eng::Key::Escape, true);
        engine->frame();
        engine->module<eng::Input>().queueKey(eng::Key::Escape, false);
        engine->frame();
        EXPECT_TRUE(shown(registry().m_AddCoinUI)) << press;
        EXPECT_FALSE(shown(registry().m_BikesUI)) << press;
        EXPECT_TRUE(ads.showing()) << press;
    }
    seconds(eng::LocalAdNetwork::kVideoSeconds);
    EXPECT_FALSE(ads.showing());
    EXPECT_EQ(data().Gold, 140);
    // The same key, now that the video is over, must close the screen within one frame.
    engine->module<eng::Input>().queueKey(eng::Key::Escape, true);
    engine->frame();
    EXPECT_FALSE(shown(registry().m_AddCoinUI));
    EXPECT_TRUE(shown(registry().m_BikesUI));
}
