// The gameplay tick: level progression, the speed ramp, and the spawn clock that places the
// next pattern once the previous one has travelled down to the spawn line.
#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/audio/sound_gallery.h"
#include "game/run/game_control.h"
#include "game/track/gate.h"
#include "game/track/gate_switch.h"

namespace {
struct Placement;
// A pattern's operation: one spawner call for a placement at world z. `gate` is the pattern's
// gate once placed, for the switches after it.
using Op = void (*)(GameControl& control, const Placement& p, float z, Gate*& gate);

struct Placement {
    Op op = nullptr;
    float offset = 0.0f;
    int lane = 0;  // lane of the on-lane spawners, and of a gold line
    int count = 0; // objects of a block row or a gold line
    RoadObject kind = RoadObject::Count; // what onLane places
};

// The operations, one row each: the spawner it calls and which placement fields it passes.
// clang-format off
constexpr Placement block(float offset, int lane) {
    return {[](GameControl& c, const Placement& p, float z, Gate*&) { c.SpawnRoadBlockOnLane(z, p.lane); }, offset, lane};
}
constexpr Placement gold(float offset, int lane) {
    return {[](GameControl& c, const Placement& p, float z, Gate*&) { c.SpawnGoldOnLane(z, p.lane); }, offset, lane};
}
constexpr Placement goldLine(float offset, int count, int lane) {
    return {[](GameControl& c, const Placement& p, float z, Gate*&) { c.SpawnGoldLine(z, p.count, p.lane); }, offset, lane, count};
}
constexpr Placement blockRow(float offset, int count) {
    return {[](GameControl& c, const Placement& p, float z, Gate*&) { c.SpawnRoadBlockA(z, p.count); }, offset, 0, count};
}
constexpr Placement liftPad(float offset, int lane) {
    return {[](GameControl& c, const Placement& p, float z, Gate*&) { c.SpawnLiftPadOnLane(z, p.lane); }, offset, lane};
}
constexpr Placement train(float offset, int lane) {
    return {[](GameControl& c, const Placement& p, float z, Gate*&) { c.SpawnTrainOnLane(z, p.lane); }, offset, lane};
}
constexpr Placement gear(float offset) {
    return {[](GameControl& c, const Placement&, float z, Gate*&) { c.SpawnGear(z); }, offset};
}
constexpr Placement gate(float offset) {
    return {[](GameControl& c, const Placement&, float z, Gate*& g) { g = c.SpawnGate(z); }, offset};
}
constexpr Placement gateSwitch(float offset, int lane) {
    return {[](GameControl& c, const Placement& p, float z, Gate*& g) {
                if (GateSwitch* s = c.SpawnSwitchOnLane(z, p.lane)) s->TargetGate = g;
            }, offset, lane};
}
constexpr Placement laser(float offset, int lane) {
    return {[](GameControl& c, const Placement& p, float z, Gate*&) { c.SpawnLaserOnLane(z, p.lane); }, offset, lane};
}
constexpr Placement laserAnyAngle(float offset) {
    return {[](GameControl& c, const Placement&, float z, Gate*&) { c.SpawnLaser(z); }, offset};
}
// Any road object on a lane, placed as its row says: a new obstacle needs no operation of its own.
constexpr Placement onLane(RoadObject kind, float offset, int lane) {
    return {[](GameControl& c, const Placement& p, float z, Gate*&) { c.SpawnOnLane(p.kind, z, p.lane); }, offset, lane, 0, kind};
}
// clang-format on

struct Variant {
    std::span<const Placement> placements;
    float length; // distance to the next pattern
};

enum class Draw {
    None,     // a single variant
    Reseeded, // re-seed with seed + 1, then draw
    Plain,    // draw from the generator as it stands
};

struct Pattern {
    SpawnTypes type;
    const char* sound = nullptr;          // played before anything else
    std::span<const Placement> lead = {}; // placed before the variant is drawn
    Draw draw = Draw::None;
    std::span<const Variant> variants = {};
};

// clang-format off
constexpr Placement kBlockA0[] = {block(40, 0), block(60, -2), block(60, 2), block(100, 0), block(80, -2),
                                  block(80, 2), gold(50, 0), gold(70, 0), gold(90, 0)};
constexpr Placement kBlockA1[] = {block(40, 2), block(40, -2), block(40, 0), block(70, 1), block(70, -1),
                                  gold(55, 1), gold(55, -1), gold(55, 0)};
constexpr Placement kBlockA2[] = {block(40, -2), block(40, 2), block(70, 0), block(70, 1), block(70, -1),
                                  gold(55, 1), gold(55, -1), gold(55, 0)};
constexpr Placement kBlockA3[] = {blockRow(40, 3), blockRow(70, 3), blockRow(100, 3), gold(55, 0), gold(85, 0)};
constexpr Variant kBlockA[] = {{kBlockA0, 130}, {kBlockA1, 90}, {kBlockA2, 90}, {kBlockA3, 120}};

constexpr Placement kBlockB0[] = {block(50, 2), block(50, 1), block(80, 0), block(80, -1), block(80, -2), gold(80, 2)};
constexpr Placement kBlockB1[] = {block(50, -2), block(50, -1), block(80, 0), block(80, 1), block(80, 2), gold(80, -2)};
constexpr Placement kBlockB2[] = {block(50, -2), block(80, -1), block(80, 0), block(80, 1), block(50, 2), gold(60, 0)};
constexpr Variant kBlockB[] = {{kBlockB0, 110}, {kBlockB1, 110}, {kBlockB2, 110}};

constexpr Placement kGoldA0[] = {goldLine(0, 6, 1), goldLine(0, 6, -1)};
constexpr Placement kGoldA1[] = {goldLine(0, 6, 2), goldLine(0, 6, -2)};
constexpr Placement kGoldA2[] = {goldLine(0, 5, 0)};
constexpr Variant kGoldA[] = {{kGoldA0, 80}, {kGoldA1, 80}, {kGoldA2, 70}};

// A full row 20 units after the pads: the bike must take a pad and flip to the other wall.
constexpr Placement kShift0[] = {liftPad(40, 2), liftPad(40, -2), block(40, 1), block(40, -1), block(40, 0),
                                 blockRow(60, 5)};
constexpr Placement kShift1[] = {liftPad(40, 1), liftPad(40, -1), blockRow(60, 5)};
constexpr Variant kShift[] = {{kShift0, 220}, {kShift1, 220}};

constexpr Placement kTrainA0[] = {train(60, -1), train(60, 1), gold(20, -2), gold(20, 2)};
constexpr Placement kTrainA1[] = {train(60, -2), train(60, 0), gold(20, -1), gold(40, -1)};
constexpr Placement kTrainA2[] = {train(60, 2), train(60, 0), gold(20, 1), gold(40, 1)};
constexpr Placement kTrainA3[] = {train(60, 2), train(60, 0), train(60, -2), gold(20, 1), gold(20, -1)};
constexpr Variant kTrainA[] = {{kTrainA0, 60}, {kTrainA1, 60}, {kTrainA2, 60}, {kTrainA3, 60}};

constexpr Placement kGearA0[] = {gear(50), gear(90), gear(130), gold(70, 0), gold(110, 0)};
constexpr Variant kGearA[] = {{kGearA0, 150}};

constexpr Placement kGearB0[] = {gear(40), gear(60), gear(80), gold(50, 0), gold(70, 0)};
constexpr Variant kGearB[] = {{kGearB0, 100}};

// Switches link to the gate placed before them in the same pattern.
constexpr Placement kGateALead[] = {gate(80)};
constexpr Placement kGateA0[] = {gateSwitch(20, -1), gateSwitch(20, 1)};
constexpr Placement kGateA1[] = {gateSwitch(20, -2), gateSwitch(20, 2)};
constexpr Variant kGateA[] = {{kGateA0, 100}, {kGateA1, 100}};

constexpr Placement kGateB0[] = {gate(70), gateSwitch(20, -1)};
constexpr Variant kGateB[] = {{kGateB0, 100}};

constexpr Placement kLaserA0[] = {laser(50, 0), laser(60, 1), laser(70, 0), laser(80, -1),
                                  gold(55, 0), gold(65, 0), gold(75, 0)};
constexpr Placement kLaserA1[] = {laser(50, 0), laser(60, 2), laser(70, 0), laser(80, -2),
                                  gold(55, 0), gold(65, 0), gold(75, 0)};
constexpr Placement kLaserA2[] = {laser(50, 2), laser(60, 1), laser(70, 0), laser(80, -1),
                                  gold(55, 0), gold(65, 0), gold(75, 0)};
constexpr Placement kLaserA3[] = {laser(50, -2), laser(60, -1), laser(70, 0), laser(80, 1),
                                  gold(55, 0), gold(65, 0), gold(75, 0)};
constexpr Variant kLaserA[] = {{kLaserA0, 90}, {kLaserA1, 90}, {kLaserA2, 90}, {kLaserA3, 90}};

constexpr Placement kLaserB0[] = {laserAnyAngle(50), laserAnyAngle(60), laserAnyAngle(70)};
constexpr Variant kLaserB[] = {{kLaserB0, 90}};

constexpr Pattern kPatterns[] = {
    {SpawnTypes::BlockA, nullptr, {}, Draw::Reseeded, kBlockA},
    {SpawnTypes::BlockB, nullptr, {}, Draw::Reseeded, kBlockB},
    {SpawnTypes::GoldA, nullptr, {}, Draw::Reseeded, kGoldA},
    {SpawnTypes::Shift, nullptr, {}, Draw::Reseeded, kShift},
    {SpawnTypes::TrainA, "Train3", {}, Draw::Reseeded, kTrainA},
    {SpawnTypes::GearA, nullptr, {}, Draw::None, kGearA},
    {SpawnTypes::GearB, nullptr, {}, Draw::None, kGearB},
    {SpawnTypes::GateA, nullptr, kGateALead, Draw::Plain, kGateA},
    {SpawnTypes::GateB, nullptr, {}, Draw::None, kGateB},
    {SpawnTypes::LaserA, nullptr, {}, Draw::Reseeded, kLaserA},
    {SpawnTypes::LaserB, nullptr, {}, Draw::None, kLaserB},
};
// clang-format on

const Pattern* findPattern(SpawnTypes type) {
    for (const Pattern& p : kPatterns) {
        if (p.type == type) return &p;
    }
    return nullptr;
}

constexpr float kMinSpeed = 40.0f;
constexpr float kMaxSpeed = 80.0f;
constexpr float kSpeedGain = 0.15f; // per second of play

// Places one pattern's objects beyond `baseZ`; `gate` is the pattern's gate once placed.
void place(GameControl& control, std::span<const Placement> placements, float baseZ, Gate*& gate) {
    for (const Placement& p : placements) p.op(control, p, baseZ + p.offset, gate);
}
} // namespace

void GameControl::UpdateGameplay() {
    // 1. List exhausted: the same level's list again, freshly shuffled.
    if (SpawnArrayCounter > static_cast<int>(SpawnArray.size()) - 1) {
        SpawnArrayCounter = 0;
        UpdateSpawnLevel();
    }
    // 2. Level end. The last level repeats its list in place rather than rebuilding it.
    if (SpawnLevel >= 0 && SpawnLevel < static_cast<int>(LevelMaxSpawn.size()) &&
        LevelSpawnCounter > LevelMaxSpawn[static_cast<std::size_t>(SpawnLevel)]) {
        SpawnArrayCounter = 0;
        LevelSpawnCounter = 0;
        SpawnLevel += 1;
        if (SpawnLevel >= kSpawnLevelCount) {
            SpawnLevel = kSpawnLevelCount - 1;
        } else {
            UpdateSpawnLevel();
        }
    }

    // 3. Speed grows with time played.
    const float dt = engine().time().deltaTime;
    TravelCounter += dt;
    GameSpeed = std::clamp(kMinSpeed + kSpeedGain * TravelCounter, kMinSpeed, kMaxSpeed);

    // 4. The end of the last pattern travels with the world; the next one waits until it has
    // come down to the spawn line.
    LastSpawnZ -= GameSpeed * dt;
    if (LastSpawnZ > MaxRoadZ) return;
    if (SpawnArrayCounter < 0 || SpawnArrayCounter >= static_cast<int>(SpawnArray.size())) {
        eng::logError("UpdateGameplay: spawn counter " + std::to_string(SpawnArrayCounter) +
                      " is outside the spawn list of " + std::to_string(SpawnArray.size()));
        return;
    }

    // 5. Log.
    const SpawnTypes type = SpawnArray[static_cast<std::size_t>(SpawnArrayCounter)];
    // Formatted in place: this line comes with every pattern, and a run allocates nothing.
    char line[128];
    const int length = std::snprintf(line, sizeof line, "Level %d -- Counter %d -- Type %s", SpawnLevel,
                                     SpawnArrayCounter, spawnTypeName(type));
    if (length > 0) eng::logInfo(std::string_view(line, std::min(static_cast<std::size_t>(length), sizeof line - 1)));

    // 6. Place. Distance travelled past the spawn line this frame is dropped, so a long frame
    // never bunches patterns together.
    if (const Pattern* pattern = findPattern(type)) {
        if (pattern->sound) SoundGallery::PlaySound(pattern->sound);
        Gate* gate = nullptr;
        place(*this, pattern->lead, MaxRoadZ, gate);
        std::size_t variant = 0;
        const int n = static_cast<int>(pattern->variants.size());
        eng::Random& random = engine().random();
        switch (pattern->draw) {
        case Draw::None: break;
        case Draw::Reseeded:
            random.initState(random.seed() + 1);
            variant = static_cast<std::size_t>(random.range(0, n));
            break;
        case Draw::Plain: variant = static_cast<std::size_t>(random.range(0, n)); break;
        }
        const Variant& chosen = pattern->variants[variant];
        place(*this, chosen.placements, MaxRoadZ, gate);
        LastSpawnZ = MaxRoadZ + chosen.length;
    }

    // 7. Advance, also past a value that has no pattern.
    SpawnArrayCounter += 1;
    LevelSpawnCounter += 1;
}
