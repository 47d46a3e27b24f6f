#include "bench/obstacle_field.h"

#include <cmath>

namespace bench {

float laneX(int lane) { return 5.8f * std::sin(25.0f * static_cast<float>(lane) * eng::kDegToRad); }

void FieldMover::update() {
    eng::Transform& t = transform();
    t.translate(eng::Vec3(0.0f, 0.0f, -kFieldSpeed * engine().time().deltaTime), eng::Space::World);
    if (t.position().z <= kFieldNear) {
        engine().destroy(gameObject());
        eng::GameObject& next = engine().instantiate(*self);
        next.transform().setPosition(eng::Vec3(laneX(lane), -5.0f, kFieldFar));
        next.getComponent<FieldMover>()->lane = lane;
    }
}

void FieldProbe::update() {
    auto& physics = engine().module<eng::Physics>();
    hits += physics.overlapSphere(eng::Vec3(0.0f, -5.0f, 0.0f), 0.5f).size();
    hits += physics.overlapSphere(eng::Vec3(0.0f, -5.0f, 0.0f), 0.5f).size();
}

ObstacleField::ObstacleField(int count, int seed) : engine(eng::makeHeadlessEngine()) {
    engine->random().initState(seed);
    box = std::make_unique<eng::ObjectTemplate>();
    box->name = "Box";
    const eng::ObjectTemplate* tpl = box.get();
    box->build = [tpl](eng::Engine& e) -> eng::GameObject& {
        eng::GameObject& o = e.createObject("Box");
        o.setTag("RoadBlock");
        o.addComponent<eng::BoxCollider>();
        o.addComponent<FieldMover>().self = tpl;
        return o;
    };
    for (int i = 0; i < count; ++i) {
        const int lane = engine->random().range(-2, 3);
        const float z = engine->random().range(kFieldNear, kFieldFar - 0.001f);
        eng::GameObject& o = engine->instantiate(*box);
        o.transform().setPosition(eng::Vec3(laneX(lane), -5.0f, z));
        o.getComponent<FieldMover>()->lane = lane;
    }
    probe = &engine->createObject("Probe").addComponent<FieldProbe>();
}

} // namespace bench
