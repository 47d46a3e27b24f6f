/*
 * Builds a field of moving boxes in a headless engine and queries it every frame. The constructor
 * seeds the engine's random numbers before the first draw, and start depths, lanes and replacement
 * lanes all come from that one sequence. Each box carries a pointer to its own template, so a
 * mover can spawn its successor without reaching the field.
 */
#include "bench/obstacle_field.h"

#include <cmath>

namespace bench {

namespace {
constexpr float kRingRadius = 5.8f;
constexpr float kLaneDegrees = 25.0f;
// The upper bound is exclusive: lanes run from -2 to 2.
int randomLane(eng::Engine& e) { return e.random().range(-2, 3); }
} // namespace

float laneX(int lane) { return kRingRadius * std::sin(kLaneDegrees * static_cast<float>(lane) * eng::kDegToRad); }

void placeOnLane(eng::Transform& t, int lane, float z) {
    const float th = kLaneDegrees * static_cast<float>(lane) * eng::kDegToRad;
    // Lane 2 is 50 degrees, about (4.44, -3.73). Turning by the same angle keeps the box's local
    // down pointing straight out from the axis.
    t.setPositionAndRotation(eng::Vec3(kRingRadius * std::sin(th), -kRingRadius * std::cos(th), z),
                             glm::angleAxis(th, eng::Vec3(0.0f, 0.0f, 1.0f)));
}

void FieldMover::update() {
    eng::Transform& t = transform();
    t.translate(eng::Vec3(0.0f, 0.0f, -kFieldSpeed * world->time().deltaTime), eng::Space::World);
    if (t.position().z <= kFieldNear) {
        world->destroy(gameObject());
        placeOnLane(world->instantiate(*self).transform(), randomLane(*world), far);
    }
}

void FieldProbe::update() {
    auto& physics = engine().module<eng::Physics>();
    hits += physics.overlapSphere(eng::Vec3(0.0f, -5.0f, 0.0f), 0.5f, kQueryCap).size();
    hits += physics.overlapSphere(eng::Vec3(0.0f, -5.0f, 0.0f), 0.5f, kQueryCap).size();
}

ObstacleField::ObstacleField(int count, int seed) : engine(eng::makeHeadlessEngine()) {
    engine->random().initState(seed);
    box = std::make_unique<eng::ObjectTemplate>();
    box->name = "Box";
    const eng::ObjectTemplate* tpl = box.get();
    const float far = fieldFar(count);
    // Captured by value: the heap-held template keeps its address even if the field moves.
    box->build = [tpl, far](eng::Engine& e) -> eng::GameObject& {
        eng::GameObject& o = e.createObject("Box");
        o.setTag("RoadBlock");
        o.addComponent<eng::BoxCollider>().setSize(eng::Vec3(1.6f, 1.0f, 1.0f));
        FieldMover& mover = o.addComponent<FieldMover>();
        mover.self = tpl;
        mover.far = far;
        mover.world = &e;
        return o;
    };
    for (int i = 0; i < count; ++i) {
        const float z = engine->random().range(kFieldNear, far - 0.001f);
        placeOnLane(engine->instantiate(*box).transform(), randomLane(*engine), z);
    }
    probe = &engine->createObject("Probe").addComponent<FieldProbe>();
}

} // namespace bench
