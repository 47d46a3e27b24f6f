/*
 * Gives each test a fresh engine with Physics already added, so no colliders carry over between
 * tests. The sphere() and box() helpers build a new object on every call, even for a repeated
 * name, and return its collider for further edits. Queries made through overlap() come back as
 * names, which lets tests compare plain string lists.
 */
#pragma once
// An engine with a Physics module and helpers that place colliders in one line.
#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace physics_test {

using eng::Vec3;

// Seeded draws for tests that scatter and churn colliders.
struct Dice {
    // Each draw advances this, so results depend on the order of calls as well as the seed.
    std::mt19937 rng;
    explicit Dice(unsigned seed) : rng(seed) {}
    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    bool chance(float p) { return uniform(0.0f, 1.0f) < p; }
    Vec3 point(float extent) { return Vec3(uniform(-extent, extent), uniform(-extent, extent), uniform(-extent, extent)); }
};

// Records "owner<other" by object names for every trigger enter it hears.
class Listener : public eng::Component {
public:
    std::vector<std::string>* log = nullptr;
    void onTriggerEnter(eng::Collider& other) override {
        log->push_back(gameObject().name() + "<" + other.gameObject().name());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    eng::Engine engine;
    // Declared after engine because its initialiser calls into it.
    eng::Physics& physics = engine.addModule<eng::Physics>();

    eng::SphereCollider& sphere(const std::string& name, Vec3 pos, float radius = 0.5f) {
        eng::GameObject& o = engine.createObject(name);
        o.transform().setPosition(pos);
        auto& c = o.addComponent<eng::SphereCollider>();
        c.setRadius(radius);
        return c;
    }
    // The size is full edge length before scale: a size of 1 reaches 0.5 from the centre.
    eng::BoxCollider& box(const std::string& name, Vec3 pos, Vec3 size = Vec3(1.0f), Vec3 eulerDeg = Vec3(0.0f),
                          Vec3 scale = Vec3(1.0f)) {
        eng::GameObject& o = engine.createObject(name);
        o.transform().setPosition(pos);
        o.transform().setEulerAngles(eulerDeg);
        o.transform().setLocalScale(scale);
        auto& c = o.addComponent<eng::BoxCollider>();
        c.setSize(size);
        return c;
    }

    // Keeps the order of the input; entries must not be null.
    static std::vector<std::string> names(std::span<eng::Collider* const> found) {
        std::vector<std::string> out;
        for (const eng::Collider* c : found) out.push_back(c->gameObject().name());
        return out;
    }
    std::vector<std::string> overlap(Vec3 c, float r) { return names(physics.overlapSphere(c, r)); }
};

} // namespace physics_test
