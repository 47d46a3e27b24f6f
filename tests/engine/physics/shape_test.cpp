#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

struct BoxCase {
    const char* what;
    Vec3 euler;
    Vec3 scale;
    Vec3 probe;
    bool hit;
};

// A thin rod, 4 long on its local x axis and 0.2 thick, probed by a sphere of radius 0.1.
// Several misses lie inside the rod's world bounds, so only the oriented test rejects them.
const BoxCase kRodCases[] = {
    {"along x", Vec3(0, 0, 0), Vec3(1), Vec3(1.8f, 0, 0), true},
    {"not along z", Vec3(0, 0, 0), Vec3(1), Vec3(0, 0, 1.8f), false},
    {"yawed onto z", Vec3(0, 90, 0), Vec3(1), Vec3(0, 0, 1.8f), true},
    {"yawed off x", Vec3(0, 90, 0), Vec3(1), Vec3(1.8f, 0, 0), false},
    {"touching the end", Vec3(0, 90, 0), Vec3(1), Vec3(0, 0, 2.05f), true},
    {"past the end", Vec3(0, 90, 0), Vec3(1), Vec3(0, 0, 2.15f), false},
    {"rolled 45, on the diagonal", Vec3(0, 0, 45), Vec3(1), Vec3(1, 1, 0), true},
    {"rolled 45, inside its bounds only", Vec3(0, 0, 45), Vec3(1), Vec3(1.4f, 0, 0), false},
    {"rolled 45, corner of its bounds", Vec3(0, 0, 45), Vec3(1), Vec3(1.3f, -1.3f, 0), false},
    {"stretched along its length", Vec3(0, 0, 0), Vec3(2, 1, 1), Vec3(3.8f, 0, 0), true},
    {"past the stretched end", Vec3(0, 0, 0), Vec3(2, 1, 1), Vec3(4.2f, 0, 0), false},
    {"stretched then yawed", Vec3(0, 90, 0), Vec3(2, 1, 1), Vec3(0, 0, 3.8f), true},
    {"thickened", Vec3(0, 0, 0), Vec3(1, 10, 1), Vec3(0, 0.9f, 0), true},
    {"not thickened", Vec3(0, 0, 0), Vec3(1), Vec3(0, 0.9f, 0), false},
    {"pitched about its own length", Vec3(90, 0, 0), Vec3(1), Vec3(1.8f, 0, 0), true},
};

TEST_F(PhysicsTest, BoxIsOrientedAndScaledByItsTransform) {
    for (const BoxCase& c : kRodCases) {
        auto& rod = box("Rod", Vec3(0.0f), Vec3(4.0f, 0.2f, 0.2f), c.euler, c.scale);
        const Vec3 offset(7.0f, -3.0f, 11.0f); // off the origin, across cells
        rod.transform().setPosition(offset);
        EXPECT_EQ(physics.overlapSphere(offset + c.probe, 0.1f).size() == 1, c.hit) << c.what;
        EXPECT_EQ(rod.overlapsSphere(offset + c.probe, 0.1f), c.hit) << c.what;
        engine.destroy(rod.gameObject());
        engine.frame();
    }
}

TEST_F(PhysicsTest, BoxCentreIsALocalOffset) {
    auto& b = box("B", Vec3(10.0f, 0.0f, 0.0f), Vec3(1.0f), Vec3(0.0f, 90.0f, 0.0f), Vec3(2.0f));
    b.setCenter(Vec3(3.0f, 0.0f, 0.0f));
    // Local +x turned by the yaw and doubled by the scale: 6 units along the rotated x axis.
    const Vec3 expected = b.transform().transformPoint(Vec3(3.0f, 0.0f, 0.0f));
    EXPECT_NEAR(glm::length(expected - Vec3(10.0f, 0.0f, 0.0f)), 6.0f, 1e-4f);
    EXPECT_EQ(overlap(expected, 0.1f), std::vector<std::string>{"B"});
    EXPECT_TRUE(overlap(Vec3(10.0f, 0.0f, 0.0f), 0.1f).empty());
    const eng::Aabb bounds = b.bounds();
    EXPECT_NEAR(bounds.max.y - bounds.min.y, 2.0f, 1e-4f);
}

TEST_F(PhysicsTest, SphereRadiusFollowsTheLargestScale) {
    auto& s = sphere("S", Vec3(0.0f), 0.5f);
    s.transform().setLocalScale(Vec3(1.0f, 3.0f, 1.0f));
    // Round with radius 1.5 on every axis, not an ellipsoid.
    EXPECT_EQ(overlap(Vec3(0.0f, 0.0f, 1.45f), 0.0f), std::vector<std::string>{"S"});
    EXPECT_TRUE(overlap(Vec3(0.0f, 0.0f, 1.55f), 0.0f).empty());

    // Scales multiply down the hierarchy; a mirrored scale counts by its size.
    eng::GameObject& parent = engine.createObject("Parent");
    parent.transform().setLocalScale(Vec3(-2.0f, 1.0f, 1.0f));
    s.transform().setParent(&parent.transform(), false);
    s.transform().setLocalScale(Vec3(1.5f));
    EXPECT_NEAR(s.worldShape().half.x, 1.5f, 1e-5f);
    EXPECT_EQ(overlap(Vec3(1.45f, 0.0f, 0.0f), 0.0f), std::vector<std::string>{"S"});
    EXPECT_TRUE(overlap(Vec3(1.55f, 0.0f, 0.0f), 0.0f).empty());
}

} // namespace
} // namespace physics_test
