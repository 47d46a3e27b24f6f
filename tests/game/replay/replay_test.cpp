#include "replay_fixture.h"

#include <sstream>

#include "engine/render/render.h"
#include "game/data/scene_names.h"
#include "game/replay/recording.h"
#include "game/ui/level_outcome.h"

using namespace Quarnel::Skyvane::Replay;

namespace {
std::vector<std::pair<std::string, std::string>> entriesOf(const eng::MemoryStore& s) { return s.entries(); }
} // namespace

// Played again later in the same game (another run time, another generator state, the player's
// gold already banked), the run repeats frame for frame, sounds included, and the store and the
// saved fields are as the run left them.
TEST_F(ReplayFixture, ALostRunPlaysAgainFrameForFrameAndSavesNothing) {
    const std::vector<std::string> original = loseARun();
    ASSERT_TRUE(director->lastRun());
    const Recording run = *director->lastRun();
    ASSERT_EQ(run.frameCount(), original.size());
    EXPECT_FALSE(run.events.empty());
    EXPECT_GT(run.score, 0);
    const auto storeBefore = entriesOf(*store);
    const int gold = data().Gold, highScore = data().HighScore;
    ASSERT_EQ(gold, run.gold);

    engine->runFrames(100); // the lose screen, as a player would look at it
    ASSERT_TRUE(director->play(run));
    const std::vector<std::string> replayed = ride(static_cast<int>(original.size()), [] { return true; });
    EXPECT_EQ(replayed, original);
    EXPECT_FALSE(director->recording()) << "a replay is not a run of its own";

    engine->frame();
    EXPECT_FALSE(director->playing());
    EXPECT_EQ(entriesOf(*store), storeBefore);
    EXPECT_EQ(data().Gold, gold) << "the replay's loss banked nothing";
    EXPECT_EQ(data().HighScore, highScore);
    EXPECT_EQ(data().Score, run.score) << "its lose screen shows the replayed run";
}

TEST_F(ReplayFixture, ReplaysThisBuildCannotPlayAreRefusedWithTheReason) {
    loseARun();
    const Recording good = *director->lastRun();
    const struct {
        const char* name;
        void (*change)(Recording&);
        const char* reason;
    } cases[] = {
        {"version", [](Recording& r) { r.version = "older"; }, "another version"},
        {"content", [](Recording& r) { r.content = "00000000"; }, "other bikes or stages"},
        {"scene", [](Recording& r) { r.scene = "MainMenu"; }, "stage is unknown"},
        {"bike", [](Recording& r) { r.bike = 9; }, "bike is unknown"},
    };
    for (const auto& c : cases) {
        Recording r = good;
        c.change(r);
        std::string error;
        EXPECT_FALSE(director->play(r, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(engine->pendingScene().empty()) << c.name << " started nothing";
    }
}

TEST_F(ReplayFixture, TheBestRunIsReplacedOnlyByAHigherScore) {
    loseARun();
    Recording base = *director->lastRun();
    const std::string key = ReplayDirector::bestKey(base.scene);
    ASSERT_EQ(director->best(base.scene)->score, base.score) << "the first lost run is the best so far";

    const auto scored = [&](int score, const char* version = "test") {
        Recording r = base;
        r.score = score;
        r.version = version;
        return toText(encode(r));
    };
    const struct {
        const char* name;
        std::string stored; // empty: none
        int offered;
        int kept;
    } cases[] = {
        {"none stored", "", 5, 5},
        {"lower stored", scored(4), 5, 5},
        {"equal stored", scored(5), 5, -1},
        {"higher stored", scored(6), 5, 6},
        {"damaged stored", "not a replay", 5, 5},
        {"stored by another version", scored(50, "older"), 5, 5},
    };
    for (const auto& c : cases) {
        store->deleteKey(key);
        if (!c.stored.empty()) store->setString(key, c.stored);
        const std::string before = store->getString(key);
        Recording offered = base;
        offered.score = c.offered;
        offered.startTime = 99.0; // tells the offered one from an equal stored one
        director->offerBest(offered);
        if (c.kept < 0) {
            EXPECT_EQ(store->getString(key), before) << c.name;
        } else {
            const std::optional<Recording> best = director->best(base.scene);
            ASSERT_TRUE(best) << c.name;
            EXPECT_EQ(best->score, c.kept) << c.name;
        }
    }
}

// Two games alike but for the ghost: the runs match frame for frame while one draws the best
// run beside the bike.
TEST_F(ReplayFixture, AGhostIsDrawnOnlyAndChangesNothingInTheRun) {
    loseARun();
    const std::string best = store->getString(ReplayDirector::bestKey("Stage1"));
    ASSERT_FALSE(best.empty());

    const auto rideWithGhost = [&](bool shown, bool& rode, int& drawnMore) {
        start({{ReplayDirector::bestKey("Stage1"), best}});
        director->setGhostShown(shown);
        engine->module<eng::Input>().setScript(steering(2));
        engine->loadScene("Stage1");
        rode = false;
        drawnMore = 0;
        std::vector<std::string> lines;
        for (int i = 0; i < 900; ++i) {
            engine->frame();
            lines.push_back(line());
            rode = rode || director->ghostRiding();
            drawnMore = std::max(drawnMore, engine->module<eng::Render>().stats().objectsDrawn);
        }
        return lines;
    };
    bool rodeOn = false, rodeOff = true;
    int drawnOn = 0, drawnOff = 0;
    const auto withGhost = rideWithGhost(true, rodeOn, drawnOn);
    const auto without = rideWithGhost(false, rodeOff, drawnOff);
    EXPECT_TRUE(rodeOn);
    EXPECT_FALSE(rodeOff) << "switched off in the store";
    EXPECT_GT(drawnOn, drawnOff) << "the ghost is drawn";
    EXPECT_EQ(withGhost, without);
}

namespace {
std::uint32_t fnv(const std::string& text, std::uint32_t h = 2166136261u) {
    for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}
} // namespace

// The same steered run, recorded and played, gives the same recording and the same frames in
// every build: the native one, and the WebAssembly one under node (make web-test), which checks
// these figures taken from the native build. A change that moves them changes how recorded runs
// play: bump kGameVersion (game/replay/game_version.h) and take the new figures.
TEST_F(ReplayFixture, ARecordedRunIsTheSameInEveryBuild) {
    const std::vector<std::string> original = loseARun();
    const std::string bytes = encode(*director->lastRun());
    ASSERT_TRUE(director->play(*director->lastRun()));
    const std::vector<std::string> replayed = ride(static_cast<int>(original.size()), [] { return true; });
    EXPECT_EQ(replayed, original);
    // Every frame whole, the bike's exact place and turn included (its smoothing and every other
    // turn the run takes go through eng::det, not each build's libm), but for the count of
    // objects, which the screens' makeup moves.
    std::uint32_t frames = 2166136261u;
    for (const std::string& l : original) {
        const std::size_t count = l.find(" #");
        const std::size_t sounds = l.find(' ', count + 2);
        frames = fnv(l.substr(0, count) + (sounds == std::string::npos ? "" : l.substr(sounds)) + "\n", frames);
    }
    EXPECT_EQ(original.size(), 1147u);
    EXPECT_EQ(bytes.size(), 1182u);
    EXPECT_EQ(fnv(bytes), 2693035149u) << "the recording's bytes";
    EXPECT_EQ(frames, 1582844154u) << "the frames";
}

TEST_F(ReplayFixture, BackDuringAReplayEndsItAtTheMainMenuAndLiveInputIsIgnoredTillThen) {
    loseARun();
    const int gold = data().Gold;
    ASSERT_TRUE(director->play(*director->lastRun()));
    ride(300, [] { return true; });
    auto& input = engine->module<eng::Input>();
    input.queueTouch(0, {10.0f, 10.0f}, eng::TouchPhase::Began);
    input.queueKey(eng::Key::RightArrow, true);
    engine->frame();
    EXPECT_FALSE(input.getKey(eng::Key::RightArrow)) << "the replay's own input, not the player's";
    EXPECT_EQ(input.touchCount(), 0);
    input.queueKey(eng::Key::Escape, true);
    engine->runFrames(3);
    EXPECT_FALSE(director->playing());
    EXPECT_EQ(engine->activeScene(), "MainMenu");
    EXPECT_EQ(data().Gold, gold);
}

// A level's loss leaves result screens whose boxes pay; its replay must leave none of its own
// and keep those the run left.
TEST_F(ReplayFixture, AReplayedLevelNeitherLeavesNorDropsTheLevelsResults) {
    loseARun(Quarnel::Skyvane::kLevelScene);
    auto& outcome = engine->assets().get<Quarnel::Skyvane::UI::LevelOutcome>();
    EXPECT_TRUE(outcome.ResultsDue);
    for (const bool due : {false, true}) {
        outcome.ResultsDue = due;
        ASSERT_TRUE(director->play(*director->lastRun()));
        ride(static_cast<int>(director->lastRun()->frameCount()) + 2, [] { return true; });
        EXPECT_FALSE(director->playing());
        EXPECT_EQ(outcome.ResultsDue, due);
    }
}

// SHARE and WATCH REPLAY act on the run of the lose screen they are on: the last one lost, or
// the one just played; while a run goes on there is none, so no older run stands in for it.
TEST_F(ReplayFixture, TheShownRunIsTheLoseScreensOwn) {
    std::vector<std::string> shared;
    director->shareLink = [&shared](const std::string& link) {
        shared.push_back(link);
        return Shared::Copied;
    };
    const auto sharedRun = [&shared] { return decode(*fromText(shared.back())); };
    loseARun();
    const Recording first = *director->lastRun();
    ASSERT_EQ(director->shareShown(), Shared::Copied);
    EXPECT_EQ(sharedRun()->frameCount(), first.frameCount());

    engine->loadScene("Stage1");
    engine->runFrames(10);
    ASSERT_TRUE(director->recording());
    EXPECT_FALSE(director->shownRun()) << "a run under way has no lose screen yet";
    EXPECT_EQ(director->shareShown(), Shared::Failed);

    loseARun();
    const Recording second = *director->lastRun();
    ASSERT_NE(second.frameCount(), first.frameCount()) << "two different runs";
    ASSERT_EQ(director->shareShown(), Shared::Copied);
    EXPECT_EQ(sharedRun()->frameCount(), second.frameCount());
    EXPECT_FALSE(director->shownRunReplayed());

    ASSERT_TRUE(director->play(first));
    ride(static_cast<int>(first.frameCount()), [] { return true; });
    EXPECT_TRUE(director->shownRunReplayed());
    ASSERT_EQ(director->shareShown(), Shared::Copied);
    EXPECT_EQ(sharedRun()->frameCount(), first.frameCount()) << "the replay's lose screen shares the replayed run";
}
