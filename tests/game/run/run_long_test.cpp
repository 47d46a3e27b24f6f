// Whole runs on the stage scene: an idle rider loses, and a rider whose life is held up plays
// through every spawn level in its fixed order.
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "run_fixture.h"

namespace {

struct Placement {
    int level = 0;
    int counter = 0;
    std::string type;
};

std::vector<Placement> placements(const eng::LogCapture& log) {
    static const std::regex line(R"(^Level (\d+) -- Counter (\d+) -- Type (\w+)$)");
    std::vector<Placement> out;
    std::smatch m;
    for (const auto& l : log.lines()) {
        if (std::regex_match(l.text, m, line)) out.push_back({std::stoi(m[1]), std::stoi(m[2]), m[3]});
    }
    return out;
}

const std::vector<std::vector<std::string>> kLevelLists = {
    {"GoldA", "GoldA", "BlockA", "BlockA", "BlockA"},
    {"GoldA", "GoldA", "BlockA", "BlockA", "BlockB", "BlockB"},
    {"GoldA", "BlockA", "BlockB", "BlockB", "BlockB", "Shift"},
    {"GoldA", "GearA", "LaserA", "GearA", "GearA", "Shift"},
    {"GoldA", "LaserA", "BlockB", "GateA", "GateA", "GateA", "Shift"},
    {"GoldA", "BlockA", "GearA", "GearB", "GearA", "GateA", "GateB", "GateB", "Shift"},
    {"GoldA", "GoldA", "BlockA", "BlockB", "TrainA", "TrainA", "TrainA", "Shift", "Shift"},
    {"GoldA", "GoldA", "TrainA", "TrainA", "LaserA", "LaserA", "LaserB", "LaserB", "Shift"},
};

std::map<std::string, int> tally(const std::vector<std::string>& types) {
    std::map<std::string, int> t;
    for (const auto& s : types) ++t[s];
    return t;
}

} // namespace

TEST_F(RunFixture, IdleRiderLosesWithinAFewPatterns) {
    eng::LogCapture log;
    const int frames = runUntil(GameStates::Lose, 60 * 120);
    ASSERT_EQ(run().GameState, GameStates::Lose) << "still riding after " << frames << " frames";
    EXPECT_LE(placements(log).size(), 12u);
    EXPECT_EQ(store->getInt("Gold"), data().Gold);
}

TEST_F(RunFixture, HeldLifeRunPlaysEveryLevelInOrderForTwentyMinutes) {
    GameControl::HoldLife = true;
    eng::LogCapture log;
    eng::logSetEcho(false);
    engine->runFrames(60 * 60 * 20);
    eng::logSetEcho(true);
    ASSERT_NE(run().GameState, GameStates::Lose);
    const std::vector<Placement> placed = placements(log);
    ASSERT_GT(placed.size(), 69u);

    // Levels 0 ... 6 end after 4, 8, 15, 26, 37, 53 and 69 patterns in all; then level 7 stays.
    const std::size_t ends[] = {4, 8, 15, 26, 37, 53, 69};
    for (std::size_t i = 0; i < placed.size(); ++i) {
        int expectedLevel = 7;
        for (int l = 0; l < 7; ++l) {
            if (i < ends[l]) {
                expectedLevel = l;
                break;
            }
        }
        ASSERT_EQ(placed[i].level, expectedLevel) << "pattern " << i + 1;
    }

    // Every list, fresh or replayed, opens with gold; each list played holds its level's entries.
    std::vector<std::string> current;
    int currentLevel = placed.front().level;
    auto checkList = [&](bool complete) {
        const auto want = tally(kLevelLists[static_cast<std::size_t>(currentLevel)]);
        const auto got = tally(current);
        if (complete) {
            EXPECT_EQ(got, want) << "level " << currentLevel;
        } else {
            for (const auto& [type, n] : got) EXPECT_LE(n, want.count(type) ? want.at(type) : 0) << type;
        }
    };
    for (const Placement& p : placed) {
        if (p.counter == 0) {
            EXPECT_EQ(p.type, "GoldA");
            if (!current.empty()) checkList(current.size() == kLevelLists[static_cast<std::size_t>(currentLevel)].size());
            current.clear();
            currentLevel = p.level;
        }
        current.push_back(p.type);
    }

    // The list lengths logged at each build follow the levels.
    std::vector<std::string> lengths;
    for (const auto& l : log.lines()) {
        if (!l.text.empty() && l.text.find_first_not_of("0123456789") == std::string::npos) lengths.push_back(l.text);
    }
    // Level 0 was built before the capture; then level 1, and levels 2 ... 7 each build and refill
    // once within their span; past that only level 7's refills.
    const std::vector<std::string> expected = {"6", "6", "6", "6", "6", "7", "7", "9", "9", "9", "9", "9", "9"};
    ASSERT_GE(lengths.size(), expected.size());
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        EXPECT_EQ(lengths[i], i < expected.size() ? expected[i] : "9") << "build " << i;
    }
}
