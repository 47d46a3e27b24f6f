// The replay features as a finger drives them: every button here is pressed by a tap at its
// drawn place (input-script `tap` lines), never by a key or a handler.
#include <gtest/gtest.h>

#include "app_paths.h"
#include "engine/storage/sqlite_store.h"
#include "process.h"
#include "taps.h"

namespace {

using apptest::Played;
using apptest::Taps;
using apptest::TraceFrame;

// First start to a run: the start screen's PLAY, the level select's MAIN MENU, the main menu's PLAY.
Taps toARun() { return Taps().tap("StartUI.StartGame", 170).tap("LevelsUI.BtnMainMenu", 60).tap("MainMenuUI.Btn_Play", 60); }

// Where each ride of a run scene starts (its first frame) and ends (the first frame of its lose
// screen, or the last frame).
struct Ride {
    std::size_t start = 0, lost = 0;
};
std::vector<Ride> ridesOf(const std::vector<TraceFrame>& frames) {
    std::vector<Ride> out;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const bool run = frames[i].scene.rfind("Stage", 0) == 0 && frames[i].state != "Lose";
        const bool before = i > 0 && frames[i - 1].scene.rfind("Stage", 0) == 0 && frames[i - 1].state != "Lose";
        if (run && !before) out.push_back({i, frames.size() - 1});
        if (!out.empty() && out.back().lost == frames.size() - 1 && frames[i].state == "Lose" && i > out.back().start)
            out.back().lost = i;
    }
    return out;
}

} // namespace

// A run started by a touch on PLAY, and one by a touch on RETRY, are recorded: the first loss is
// kept as the best, and each lose screen offers WATCH REPLAY of its own run.
TEST(AppTouchReplay, RunsStartedByTouchOnPlayAndRetryAreRecorded) {
    const apptest::ScratchDir dir("touch_recorded");
    Taps taps = toARun();
    taps.tap("LoseUI.Retry", 1100).wait(1100);
    Played p;
    ASSERT_TRUE(apptest::playTaps(taps, {"--touch"}, dir, dir + "/data", 1, p));
    const auto rides = ridesOf(p.frames);
    ASSERT_EQ(rides.size(), 2u);
    for (const Ride& r : rides) {
        ASSERT_EQ(p.frames[r.lost].state, "Lose") << "each run is lost before the next tap";
        EXPECT_TRUE(apptest::shows(p.frames[r.lost + 2], "ReplayButtons.WatchReplay")) << "frame " << p.frames[r.lost].frame;
    }
    EXPECT_TRUE(p.store.count("BestRun_Stage1")) << p.log;
}

// WATCH REPLAY by touch plays that run again, to the same score at the same frame of its ride,
// says so on its lose screen and banks and keeps nothing; RETRY after it is a live run again,
// which a finger steers.
class AppTouchReplayIn : public ::testing::TestWithParam<const char*> {};

TEST_P(AppTouchReplayIn, WatchReplayByTouchPlaysThatRunAndLeavesNothingBehind) {
    const std::string lang = GetParam();
    const apptest::ScratchDir dir("touch_watch_" + lang);
    Taps taps = Taps().tap("ReplayButtons.WatchReplay", 1000).tap("LoseUI.Retry", 1100).hold(1100, 360, 100, 300).wait(20);
    Played p;
    ASSERT_TRUE(apptest::playTaps(taps, {"--touch", "--scene", "Stage1", "--language", lang}, dir, dir + "/data", 1, p));
    const auto rides = ridesOf(p.frames);
    ASSERT_EQ(rides.size(), 3u) << "the run, its replay, the retry";
    const TraceFrame& lost = p.frames[rides[0].lost];
    const TraceFrame& replayed = p.frames[rides[1].lost];
    ASSERT_EQ(lost.state, "Lose");
    ASSERT_EQ(replayed.state, "Lose");
    EXPECT_EQ(rides[1].lost - rides[1].start, rides[0].lost - rides[0].start) << "lost at the same frame of its ride";
    EXPECT_EQ(replayed.score, lost.score);
    EXPECT_EQ(replayed.gold, lost.gold);
    for (std::size_t i = 0; i + rides[0].start < rides[0].lost; ++i) {
        ASSERT_EQ(p.frames[rides[1].start + i].bikeX, p.frames[rides[0].start + i].bikeX) << "ride frame " << i;
    }
    // Its lose screen says it is a replay where the run's own, the first best, said NEW BEST: a
    // replay sets no best.
    const TraceFrame& ownScreen = p.frames[rides[0].lost + 2];
    const TraceFrame& replayScreen = p.frames[rides[1].lost + 2];
    EXPECT_EQ(replayScreen.texts.size(), ownScreen.texts.size());
    if (lang == "EN") {
        EXPECT_FALSE(apptest::hasText(ownScreen, "REPLAY"));
        EXPECT_TRUE(apptest::hasText(ownScreen, "NEW BEST"));
        EXPECT_TRUE(apptest::hasText(replayScreen, "REPLAY"));
        EXPECT_FALSE(apptest::hasText(replayScreen, "NEW BEST"));
    }

    // Banked once, by the run itself.
    ASSERT_TRUE(lost.gold && lost.score);
    EXPECT_EQ(p.store["Gold"], std::to_string(*lost.gold));
    EXPECT_EQ(p.store["HighScore"], std::to_string(*lost.score));

    // The retry is no replay: the held finger steers it away from where the run went.
    const std::size_t at = 400;
    ASSERT_LT(rides[2].start + at, p.frames.size());
    EXPECT_NE(p.frames[rides[2].start + at].bikeX, p.frames[rides[0].start + at].bikeX);
}

// A run recorded on a bike the viewer has not unlocked plays on that bike, as it was ridden,
// and leaves the viewer's store as it was: no best, no gold, no HasSteered.
TEST(AppTouchReplay, AReplayRidesItsOwnBikeAndWritesNothingToTheViewersStore) {
    const apptest::ScratchDir dir("touch_bike");
    const std::string rider = dir + "/rider", viewer = dir + "/viewer";
    {
        auto store = eng::SqliteStore::open(rider + "/progress.db");
        ASSERT_NE(store, nullptr);
        store->setInt("m_BikeUnlocked_3", 1);
        store->setInt("Bikenum", 3);
        ASSERT_TRUE(store->flush());
    }
    Taps taps = Taps().hold(1100, 360, 150, 300).wait(1500);
    Played ridden;
    ASSERT_TRUE(apptest::playTaps(taps, {"--touch", "--scene", "Stage1", "--record", dir + "/run.rec"}, dir, rider, 1, ridden));
    const auto rides = ridesOf(ridden.frames);
    ASSERT_EQ(rides.size(), 1u);
    ASSERT_EQ(ridden.frames[rides[0].lost].state, "Lose");

    Played viewed;
    ASSERT_TRUE(apptest::playTaps(Taps(), {"--replay", dir + "/run.rec"}, dir, viewer, 100000, viewed));
    ASSERT_EQ(viewed.frames.size(), rides[0].lost - rides[0].start + 1) << viewed.log;
    for (std::size_t i = 0; i < viewed.frames.size(); ++i) {
        ASSERT_EQ(viewed.frames[i].bikeX, ridden.frames[rides[0].start + i].bikeX) << "frame " << i;
    }
    EXPECT_EQ(viewed.frames.back().score, ridden.frames[rides[0].lost].score);
    EXPECT_EQ(viewed.log.find("not unlocked"), std::string::npos) << viewed.log;
    for (const char* key : {"HasSteered", "HighScore", "Gold", "BestRun_Stage1"}) {
        EXPECT_FALSE(viewed.store.count(key) && viewed.store[key] != "0") << key << "=" << viewed.store[key];
    }
    EXPECT_TRUE(apptest::hasText(viewed.frames.back(), "REPLAY"));
    EXPECT_TRUE(ridden.store.count("HasSteered")) << "the rider's own steer is kept";
}

INSTANTIATE_TEST_SUITE_P(Languages, AppTouchReplayIn, ::testing::Values("EN", "FA"));
