// The spawners: single obstacles and pickups, or small groups, placed on the bike's wall or on
// the tube's axis at a given distance down the road.
#include <string>
#include <vector>

#include "engine/core/det_math.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/bike/bike.h"
#include "game/run/game_control.h"
#include "game/run/road_objects.h"
#include "game/track/gate.h"
#include "game/track/gate_switch.h"
#include "game/track/laser.h"

namespace {
constexpr float kLaneStepDeg = 25.0f;
constexpr float kWallRadius = 5.8f;
constexpr float kPickupRadius = 5.0f;

// Obstacles stand on the wall (upside down on the ceiling); gold keeps its floor rotation.
enum class Mount { Wall, Pickup };

float laneAngle(int lane) { return kLaneStepDeg * static_cast<float>(lane); }

// The wall the bike is on now. Objects keep the wall they were placed on.
float bikeWall() {
    if (const Bike* bike = Bike::CurrentPlayerBike) return bike->VerticalPos;
    eng::logError("spawner: no current bike; placing on the floor");
    return -1.0f;
}

// Poses an object at angle `angleDeg` about the tube's axis on the bike's wall, at depth z:
// the point (0, r * wall, 0) turned by the angle about z.
void placeOnWall(eng::GameObject& object, float z, float angleDeg, Mount mount) {
    const float wall = bikeWall();
    const float radius = mount == Mount::Wall ? kWallRadius : kPickupRadius;
    const float theta = angleDeg * eng::kDegToRad;
    float sinTheta = 0.0f, cosTheta = 0.0f;
    eng::det::sincos(theta, sinTheta, cosTheta);
    const eng::Vec3 position(-radius * wall * sinTheta, radius * wall * cosTheta, z);
    const float roll = mount == Mount::Wall ? 90.0f + 90.0f * wall + angleDeg : angleDeg;
    object.transform().setPositionAndRotation(position, eng::euler(0.0f, 0.0f, roll));
}

void placeOnAxis(eng::GameObject& object, float z) { object.transform().setPosition(eng::Vec3(0.0f, 0.0f, z)); }

void placeOnAxis(eng::GameObject& object, float z, float rollDeg) {
    object.transform().setPositionAndRotation(eng::Vec3(0.0f, 0.0f, z), eng::euler(0.0f, 0.0f, rollDeg));
}

// A template list without the entry is a scene fault: say so and place nothing.
eng::GameObject* spawnAt(eng::Engine& engine, const std::vector<const eng::ObjectTemplate*>& list,
                         std::size_t index, const char* listName) {
    if (index >= list.size() || !list[index]) {
        eng::logError(std::string("spawner: ") + listName + "[" + std::to_string(index) + "] is not set");
        return nullptr;
    }
    return &engine.instantiate(*list[index]);
}

eng::GameObject* spawn(GameControl& run, RoadObject kind) {
    return spawnAt(run.engine(), run.RoadObjectPrefabs, eng::enumIndex(kind), "RoadObjectPrefabs");
}

eng::GameObject* spawn(GameControl& run, Pickup kind) {
    return spawnAt(run.engine(), run.PickupPrefabs, eng::enumIndex(kind), "PickupPrefabs");
}

// First lane of `count` neighbouring lanes at a random side; drawn even when nothing is placed,
// so the draws of a pattern do not depend on the count.
int drawStartLane(eng::Engine& engine, int count) { return engine.random().range(-2, 4 - count); }
} // namespace

eng::GameObject* GameControl::SpawnOnLane(RoadObject kind, float zPos, int lane) {
    eng::GameObject* o = spawn(*this, kind);
    if (!o) return nullptr;
    switch (mountOf(kind)) {
    case RoadMount::Wall: placeOnWall(*o, zPos, laneAngle(lane), Mount::Wall); break;
    case RoadMount::Axis: placeOnAxis(*o, zPos, laneAngle(lane)); break;
    }
    return o;
}

void GameControl::SpawnRoadBlockOnLane(float zPos, int Lane) { SpawnOnLane(RoadObject::RoadBlock, zPos, Lane); }

void GameControl::SpawnRoadBlockA(float zPos, int count) {
    const int first = drawStartLane(engine(), count);
    for (int i = 0; i < count; ++i) SpawnRoadBlockOnLane(zPos, first + i);
}

void GameControl::SpawnLiftPadOnLane(float zPos, int lane) { SpawnOnLane(RoadObject::LiftPad, zPos, lane); }

void GameControl::SpawnTrainOnLane(float zPos, int Lane) { SpawnOnLane(RoadObject::Train, zPos, Lane); }

GateSwitch* GameControl::SpawnSwitchOnLane(float zPos, int Lane) {
    eng::GameObject* o = SpawnOnLane(RoadObject::GateSwitch, zPos, Lane);
    return o ? o->getComponent<GateSwitch>() : nullptr;
}

// The gate and the gear keep their template's rotation.
Gate* GameControl::SpawnGate(float zPos) {
    eng::GameObject* o = spawn(*this, RoadObject::Gate);
    if (!o) return nullptr;
    placeOnAxis(*o, zPos);
    return o->getComponent<Gate>();
}

void GameControl::SpawnGear(float zPos) {
    if (eng::GameObject* o = spawn(*this, RoadObject::Gear)) placeOnAxis(*o, zPos);
}

void GameControl::SpawnLaserOnLane(float zPos, int lane) {
    eng::GameObject* o = SpawnOnLane(RoadObject::Laser, zPos, lane);
    // A lane laser is a fixed bar the bike must steer around, so it must not sweep.
    if (Laser* laser = o ? o->getComponent<Laser>() : nullptr) laser->Swing = false;
}

void GameControl::SpawnLaser(float zPos) {
    const int angle = engine().random().range(-60, 60);
    if (eng::GameObject* o = spawn(*this, RoadObject::Laser))
        placeOnAxis(*o, zPos, static_cast<float>(angle));
}

void GameControl::SpawnGoldOnLane(float zPos, int Lane) {
    if (eng::GameObject* o = spawn(*this, Pickup::Gold))
        placeOnWall(*o, zPos, laneAngle(Lane), Mount::Pickup);
}

void GameControl::SpawnGoldLine(float zPos, int count, int lane) {
    for (int i = 0; i < count; ++i) SpawnGoldOnLane(zPos + 10.0f * static_cast<float>(i), lane);
}

void GameControl::SpawnTrainA(float zPos, int count) {
    const int first = drawStartLane(engine(), count);
    for (int i = 0; i < count; ++i) SpawnTrainOnLane(zPos + 50.0f * static_cast<float>(i), first + i);
}

void GameControl::SpawnRoadBlockLine(float zPos) {
    const int gap = engine().random().range(-2, 3);
    for (int lane = -2; lane <= 2; ++lane) {
        if (lane != gap) SpawnRoadBlockOnLane(zPos, lane);
    }
}

void GameControl::SpawnRoadBlockB(float zPos) {
    const float wall = bikeWall();
    const int gap = engine().random().range(-2, 3);
    if (eng::GameObject* o = spawn(*this, RoadObject::AxisBlock))
        placeOnAxis(*o, zPos, kLaneStepDeg * wall * static_cast<float>(gap));
}

void GameControl::SpawnLiftPad(float zPos) { SpawnLiftPadOnLane(zPos, engine().random().range(-2, 3)); }

void GameControl::SpawnGold(float zPos, int count) {
    const int first = drawStartLane(engine(), count);
    for (int i = 0; i < count; ++i) SpawnGoldOnLane(zPos, first + i);
}

void GameControl::SpawnGoldCurve(float zPos) {
    const float step = engine().random().range(0, 2) == 1 ? kLaneStepDeg : -kLaneStepDeg;
    for (int i = -2; i <= 2; ++i) {
        if (eng::GameObject* o = spawn(*this, Pickup::Gold))
            placeOnWall(*o, zPos + 20.0f * static_cast<float>(i), step * static_cast<float>(i), Mount::Pickup);
    }
}
