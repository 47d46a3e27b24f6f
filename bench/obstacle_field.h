#pragma once
// The fixed scale workload: N boxes on the five floor lanes at random z in [-40, 160), each moving
// toward -z at speed 60 and replaced by a new one at z = 160 when it passes z = -40; two sphere
// queries (radius 0.5 at (0, -5, 0)) a frame.
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/runtime/headless.h"

namespace bench {

inline constexpr float kFieldSpeed = 60.0f;
inline constexpr float kFieldNear = -40.0f;
inline constexpr float kFieldFar = 160.0f;

float laneX(int lane);

class FieldMover final : public eng::Component {
public:
    const eng::ObjectTemplate* self = nullptr;
    int lane = 0;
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
