#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "tests/game/run/spawn_fixture.h"

namespace {
// One placed pattern as its log line tells it.
struct Placed {
    int level = 0;
    int counter = 0;
    std::string type;
};

bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The lines of the log read back: the patterns placed, and the list lengths logged on each
// build, filed under the level of the pattern that followed (the start hook's under level 0).
struct Story {
    std::vector<Placed> placed;
    std::map<int, std::vector<int>> lengths;
};

Story readLog(const eng::LogCapture& log) {
    Story story;
    std::vector<int> pending;
    for (const eng::LogLine& line : log.lines()) {
        if (allDigits(line.text)) {
            pending.push_back(std::stoi(line.text));
            continue;
        }
        Placed p;
        char type[32] = {};
        if (std::sscanf(line.text.c_str(), "Level %d -- Counter %d -- Type %31s", &p.level, &p.counter, type) != 3)
            continue;
        p.type = type;
        for (int n : pending) story.lengths[p.level].push_back(n);
        pending.clear();
        story.placed.push_back(p);
    }
    return story;
}
} // namespace

TEST_F(SpawnFixture, LevelsLastTheirPatternCountsAndEveryListOpensWithGold) {
    constexpr int kPatterns = 69 + 16 + 16; // levels 0 ... 6, then level 7 twice
    for (int i = 0; i < kPatterns; ++i) placeNext();
    const Story story = readLog(log);
    ASSERT_EQ(story.placed.size(), static_cast<std::size_t>(kPatterns));

    // Level 0 lasts 4 patterns, so its fifth entry is never placed; the last level repeats.
    const int ends[] = {4, 8, 15, 26, 37, 53, 69};
    for (int i = 0; i < kPatterns; ++i) {
        int expected = 7;
        for (int level = 6; level >= 0; --level)
            if (i < ends[level]) expected = level;
        EXPECT_EQ(story.placed[static_cast<std::size_t>(i)].level, expected) << "pattern " << i + 1;
        if (story.placed[static_cast<std::size_t>(i)].counter == 0) {
            EXPECT_EQ(story.placed[static_cast<std::size_t>(i)].type, "GoldA") << "pattern " << i + 1;
        }
    }
    // Each level's own list first, then one refill where the level outlasts it. After level 7
    // the list in place is replayed, so no build is logged for the replay's start.
    const std::map<int, std::vector<int>> lengths = {
        {0, {5}}, {1, {6}}, {2, {6, 6}}, {3, {6, 6}}, {4, {7, 7}}, {5, {9, 9}}, {6, {9, 9}}, {7, {9, 9, 9}},
    };
    EXPECT_EQ(story.lengths, lengths);
}

TEST_F(SpawnFixture, AfterTheLastLevelTheListReplaysUnshuffled) {
    for (int i = 0; i < 69 + 9; ++i) placeNext(); // into level 7, past its first refill
    ASSERT_EQ(control->SpawnLevel, 7);
    for (int guard = 0; control->LevelSpawnCounter <= control->LevelMaxSpawn[7] && guard < 20; ++guard) placeNext();
    ASSERT_EQ(control->LevelSpawnCounter, 16);
    const std::vector<SpawnTypes> list = control->SpawnArray;
    const int counter = control->SpawnArrayCounter;
    ASSERT_LE(counter, static_cast<int>(list.size()) - 1); // the end of the level, not of the list
    log.clear();
    placeNext();
    EXPECT_EQ(control->SpawnLevel, 7);
    EXPECT_EQ(control->SpawnArray, list);
    EXPECT_EQ(control->SpawnArrayCounter, 1);
    EXPECT_EQ(control->LevelSpawnCounter, 1);
    EXPECT_TRUE(log.contains("Level 7 -- Counter 0 -- Type GoldA"));
    for (const eng::LogLine& line : log.lines()) EXPECT_FALSE(allDigits(line.text)) << "rebuilt: " << line.text;
}

TEST_F(SpawnFixture, RefillsKeepGoldFirstWhateverTheSeed) {
    for (int seed = 0; seed < 50; ++seed) {
        engine->random().initState(seed);
        for (int level = 0; level < 8; ++level) {
            control->SpawnLevel = level;
            control->UpdateSpawnLevel();
            ASSERT_FALSE(control->SpawnArray.empty());
            EXPECT_EQ(control->SpawnArray[0], SpawnTypes::GoldA) << "seed " << seed << " level " << level;
        }
    }
}

TEST_F(SpawnFixture, ShuffleDrawsOnePositionFromOneToTheEndForEachEntry) {
    control->SpawnLevel = 2;
    eng::Random expected = engine->random();
    control->UpdateSpawnLevel();
    std::vector<SpawnTypes> list = {SpawnTypes::GoldA,  SpawnTypes::BlockA, SpawnTypes::BlockB,
                                    SpawnTypes::BlockB, SpawnTypes::BlockB, SpawnTypes::Shift};
    for (std::size_t i = 1; i < list.size(); ++i) std::swap(list[i], list[static_cast<std::size_t>(expected.range(1, 6))]);
    EXPECT_EQ(control->SpawnArray, list);
}

TEST_F(SpawnFixture, LevelOutsideTheTableKeepsTheListInPlace) {
    control->SpawnArray = {SpawnTypes::GoldA, SpawnTypes::GearB};
    control->SpawnLevel = 9;
    log.clear();
    control->UpdateSpawnLevel();
    EXPECT_EQ(control->SpawnArray, (std::vector<SpawnTypes>{SpawnTypes::GoldA, SpawnTypes::GearB}));
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back().text, "2");
}

TEST(SpawnTypeNames, NameEveryValue) {
    EXPECT_STREQ(spawnTypeName(SpawnTypes::BlockA), "BlockA");
    EXPECT_STREQ(spawnTypeName(SpawnTypes::GoldA), "GoldA");
    EXPECT_STREQ(spawnTypeName(SpawnTypes::Shift), "Shift");
    EXPECT_STREQ(spawnTypeName(SpawnTypes::LaserB), "LaserB");
    EXPECT_STREQ(spawnTypeName(static_cast<SpawnTypes>(18)), "Unknown");
    EXPECT_STREQ(spawnTypeName(static_cast<SpawnTypes>(-1)), "Unknown");
}
