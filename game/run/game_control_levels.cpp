// The spawn level scheduler: each level's pattern list and its shuffle.
#include <array>
#include <span>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/run/game_control.h"

namespace {
using S = SpawnTypes;

// Every list opens with GoldA, and the shuffle never moves entry 0, so each level (and each
// refill of it) begins with a breather of gold.
constexpr S kLevel0[] = {S::GoldA, S::GoldA, S::BlockA, S::BlockA, S::BlockA};
constexpr S kLevel1[] = {S::GoldA, S::GoldA, S::BlockA, S::BlockA, S::BlockB, S::BlockB};
constexpr S kLevel2[] = {S::GoldA, S::BlockA, S::BlockB, S::BlockB, S::BlockB, S::Shift};
constexpr S kLevel3[] = {S::GoldA, S::GearA, S::LaserA, S::GearA, S::GearA, S::Shift};
constexpr S kLevel4[] = {S::GoldA, S::LaserA, S::BlockB, S::GateA, S::GateA, S::GateA, S::Shift};
constexpr S kLevel5[] = {S::GoldA, S::BlockA, S::GearA, S::GearB, S::GearA,
                         S::GateA, S::GateB,  S::GateB, S::Shift};
constexpr S kLevel6[] = {S::GoldA,  S::GoldA,  S::BlockA, S::BlockB, S::TrainA,
                         S::TrainA, S::TrainA, S::Shift,  S::Shift};
constexpr S kLevel7[] = {S::GoldA,  S::GoldA,  S::TrainA, S::TrainA, S::LaserA,
                         S::LaserA, S::LaserB, S::LaserB, S::Shift};

constexpr std::array<std::span<const S>, kSpawnLevelCount> kLevels = {kLevel0, kLevel1, kLevel2, kLevel3,
                                                       kLevel4, kLevel5, kLevel6, kLevel7};
// A level without its list would play an empty one.
constexpr bool everyLevelHasItsList() {
    for (const std::span<const S> list : kLevels) {
        if (list.empty()) return false;
    }
    return true;
}
static_assert(everyLevelHasItsList(), "a list for each of the kSpawnLevelCount levels");
} // namespace

void GameControl::UpdateSpawnLevel() {
    // Any other level keeps the list in place.
    if (SpawnLevel >= 0 && SpawnLevel < static_cast<int>(kLevels.size())) {
        const std::span<const S> list = kLevels[static_cast<std::size_t>(SpawnLevel)];
        SpawnArray.assign(list.begin(), list.end());
    }
    const int length = static_cast<int>(SpawnArray.size());
    eng::logInfo(std::to_string(length));

    // Deliberately not a uniform shuffle: j is drawn from [1, length) for every i, and the
    // pattern sequence of a seeded run depends on exactly this order of draws.
    eng::Random& random = engine().random();
    for (int i = 1; i < length; ++i) {
        const int j = random.range(1, length);
        std::swap(SpawnArray[static_cast<std::size_t>(i)], SpawnArray[static_cast<std::size_t>(j)]);
    }
}
