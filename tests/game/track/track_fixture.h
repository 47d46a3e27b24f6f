#pragma once
// A headless engine with a run controller that only publishes its speed, and small builders for
// the track objects under test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/runtime/headless.h"
#include "game/run/game_control.h"

// Runs a function in the late frame hook: after every frame hook, before deferred destruction,
// so a test can see an object in the frame it is destroyed.
class LateProbe : public eng::Component {
public:
    std::function<void()> onLate;
    void lateUpdate() override {
        if (onLate) onLate();
    }
};

struct TrackFixture : ::testing::Test {
    std::unique_ptr<eng::Engine> engine = eng::makeHeadlessEngine();
    GameControl* run = nullptr;

    void SetUp() override {
        // Disabled: it publishes itself at wake-up but never starts, so no run is opened.
        run = &engine->createObject("Run").addComponent<GameControl>();
        run->setEnabled(false);
        run->GameSpeed = 40.0f;
    }

    eng::GameObject& object(const std::string& name, const eng::Vec3& position = eng::Vec3(0.0f),
                            const eng::Quat& rotation = eng::kIdentity) {
        eng::GameObject& o = engine->createObject(name);
        o.transform().setPositionAndRotation(position, rotation);
        return o;
    }
    // A child of `parent` at a local position.
    eng::GameObject& child(eng::GameObject& parent, const std::string& name, const eng::Vec3& local) {
        eng::GameObject& o = engine->createObject(name, &parent.transform());
        o.transform().setLocalPosition(local);
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame();
    }
    float dt() const { return engine->time().deltaTime; }
};

// The same rotation (either sign of the quaternion).
inline ::testing::AssertionResult sameRotation(const eng::Quat& a, const eng::Quat& b, float tol = 1e-4f) {
    const float d = std::abs(glm::dot(a, b));
    if (d > 1.0f - tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ, |dot| = " << d;
}

// Signed angle in degrees about world z of a rotation that turns only about z.
inline float zAngle(const eng::Quat& q) {
    const eng::Vec3 x = q * eng::Vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x) * eng::kRadToDeg;
}
