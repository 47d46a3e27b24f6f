#pragma once
// The fixed scale workload, the same as the peer engine's in shared/peer/godot-stream: N boxes of
// extents (0.8, 0.5, 0.5) at random z in [-40, F), each on a random one of the five floor lanes
// (placed on the tube's floor ring and turned with it), moving toward -z at speed 60 and replaced
// by a new one, on a new random lane, at the far end z = F when it passes z = -40; two sphere
// queries (radius 0.5 at (0, -5, 0), at most 32 results each) a frame. F = max(160, 0.2 N - 40):
// the track grows with N, so the boxes stay as dense as at N = 1,000 rather than stacking up.
#include <algorithm>
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/runtime/headless.h"

namespace bench {

inline constexpr float kFieldSpeed = 60.0f;
inline constexpr float kFieldNear = -40.0f;
inline constexpr float kFieldFar = 160.0f; // the far end up to N = 1,000

constexpr float fieldFar(int count) { return std::max(kFieldFar, 0.2f * static_cast<float>(count) - 40.0f); }

inline constexpr std::size_t kQueryCap = 32;

float laneX(int lane);
// Puts `t` on the floor ring at lane `lane` (-2 ... 2), turned with the ring, at depth z.
void placeOnLane(eng::Transform& t, int lane, float z);

class FieldMover final : public eng::Component {
public:
    const eng::ObjectTemplate* self = nullptr;
    float far = kFieldFar;
    // Held as a game component would hold it: engine() goes through the object, whose first
    // cache line the move does not otherwise need.
    eng::Engine* world = nullptr;
    void update() override;
};

class FieldProbe final : public eng::Component {
public:
    std::size_t hits = 0;
    void update() override;
};

struct ObstacleField {
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<eng::ObjectTemplate> box;
    FieldProbe* probe = nullptr;

    explicit ObstacleField(int count, int seed = 1);
};

} // namespace bench
