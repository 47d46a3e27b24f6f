#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(PhysicsTest, RaycastReportsTheNearestCrossing) {
    sphere("Far", Vec3(0.0f, 0.0f, 10.0f), 1.0f);
    auto& nearBox = box("Near", Vec3(0.0f, 0.0f, 5.0f), Vec3(2.0f));
    sphere("Aside", Vec3(3.0f, 0.0f, 2.0f), 1.0f);

    eng::RaycastHit hit;
    // The direction need not be unit length.
    ASSERT_TRUE(physics.raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 3.0f), hit));
    EXPECT_EQ(hit.collider, &nearBox);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
    expectNear(hit.point, Vec3(0.0f, 0.0f, 4.0f));
    expectNear(hit.normal, Vec3(0.0f, 0.0f, -1.0f));

    // Off-centre on the sphere: the normal points from its centre to the point.
    ASSERT_TRUE(physics.raycast(Vec3(0.5f, 0.0f, 20.0f), Vec3(0.0f, 0.0f, -1.0f), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Far");
    const float z = 10.0f + std::sqrt(1.0f - 0.25f);
    EXPECT_NEAR(hit.distance, 20.0f - z, 1e-4f);
    expectNear(hit.normal, Vec3(0.5f, 0.0f, z - 10.0f));
}

TEST_F(PhysicsTest, RaycastOnATurnedBoxHitsItsFace) {
    auto& b = box("B", Vec3(4.0f, 1.0f, -2.0f), Vec3(2.0f, 1.0f, 1.0f), Vec3(0.0f, 30.0f, 0.0f), Vec3(1.0f, 1.0f, 2.0f));
    // Straight down onto the box's local +z face (half depth 0.5 * 2 = 1 along its turned z).
    const Vec3 faceNormal = b.transform().forward();
    const Vec3 origin = b.transform().position() + faceNormal * 6.0f;
    eng::RaycastHit hit;
    ASSERT_TRUE(physics.raycast(origin, -faceNormal, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    expectNear(hit.normal, faceNormal);
    expectNear(hit.point, b.transform().position() + faceNormal);
    // Past the turned end of the box (half length 1 along its local x).
    const Vec3 beside = origin + b.transform().right() * 1.2f;
    EXPECT_FALSE(physics.raycast(beside, -faceNormal, hit));
}

TEST_F(PhysicsTest, RaycastRespectsMaxDistanceAndClearsTheHitOnAMiss) {
    sphere("S", Vec3(0.0f, 0.0f, 6.0f), 1.0f);
    eng::RaycastHit hit;
    EXPECT_FALSE(physics.raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), hit, 4.99f));
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_TRUE(physics.raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), hit, 5.0f));
    EXPECT_FALSE(physics.raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, -1.0f), hit));
    EXPECT_EQ(hit.collider, nullptr);
    // A ray starting inside a collider does not hit it on the way out.
    EXPECT_FALSE(physics.raycast(Vec3(0.0f, 0.0f, 6.0f), Vec3(0.0f, 0.0f, 1.0f), hit));
}

TEST_F(PhysicsTest, RaycastAllIsSortedByDistanceAndTiesGoByCreation) {
    sphere("At5", Vec3(0.0f, 0.0f, 6.0f), 1.0f);
    sphere("At3", Vec3(0.0f, 0.0f, 4.0f), 1.0f);
    sphere("At4", Vec3(0.0f, 0.0f, 5.0f), 1.0f);
    box("Tie3", Vec3(0.0f, 0.0f, 3.5f));
    sphere("Beyond", Vec3(0.0f, 0.0f, 30.0f), 1.0f);

    const auto all = physics.raycastAll(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), 10.0f);
    std::vector<std::string> order;
    for (const eng::RaycastHit& h : all) order.push_back(h.collider->gameObject().name());
    EXPECT_EQ(order, (std::vector<std::string>{"At3", "Tie3", "At4", "At5"}));
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LE(all[i - 1].distance, all[i].distance);

    eng::RaycastHit hit;
    ASSERT_TRUE(physics.raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "At3");
    EXPECT_NEAR(hit.distance, 3.0f, 1e-5f);
}

TEST_F(PhysicsTest, RaysSkipHiddenAndDestroyedColliders) {
    auto& a = sphere("A", Vec3(0.0f, 0.0f, 3.0f));
    auto& b = sphere("B", Vec3(0.0f, 0.0f, 5.0f));
    sphere("C", Vec3(0.0f, 0.0f, 7.0f));
    a.gameObject().setActive(false);
    engine.destroy(b.gameObject());
    eng::RaycastHit hit;
    ASSERT_TRUE(physics.raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "C");
    EXPECT_EQ(physics.raycastAll(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f)).size(), 1u);
}

TEST_F(PhysicsTest, LongRaysThroughManyCellsStopAtTheNearestHit) {
    // A row of boxes along x, with enough colliders that the ray walks the grid.
    for (int i = 0; i < 200; ++i) box("B" + std::to_string(i), Vec3(float(i) * 3.0f, float(i % 7) * 5.0f, 0.0f));
    eng::RaycastHit hit;
    ASSERT_TRUE(physics.raycast(Vec3(-10.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "B0");
    EXPECT_LT(physics.lastCandidates(), 10u);
    // Backwards from beyond the far end, the nearest is the last box on that row (i % 7 == 0).
    ASSERT_TRUE(physics.raycast(Vec3(1000.0f, 0.0f, 0.0f), Vec3(-1.0f, 0.0f, 0.0f), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "B196");
    EXPECT_NEAR(hit.distance, 1000.0f - 588.5f, 1e-3f);
    EXPECT_EQ(physics.raycastAll(Vec3(-10.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f)).size(), 29u);
}

TEST_F(PhysicsTest, NearestHitInALaterCellBeatsAFartherHitFoundEarlier) {
    // The big sphere reaches back into the ray's first cell but is crossed only at 5.2; the small
    // one lies wholly in the next cell and is crossed at 4.3. A walk that stops at the first
    // cell with any hit would report the big one.
    sphere("Big", Vec3(6.0f, 2.5f, 0.5f), 2.6f);
    sphere("Small", Vec3(4.6f, 0.0f, 0.5f), 0.2f);
    eng::RaycastHit hit;
    ASSERT_TRUE(physics.raycast(Vec3(0.1f, 0.0f, 0.5f), Vec3(1.0f, 0.0f, 0.0f), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Small");
    EXPECT_NEAR(hit.distance, 4.3f, 1e-4f);
}

TEST_F(PhysicsTest, BadRaysAreLogged) {
    eng::LogCapture log;
    sphere("S", Vec3(0.0f, 0.0f, 3.0f));
    eng::RaycastHit hit;
    EXPECT_FALSE(physics.raycast(Vec3(0.0f), Vec3(0.0f), hit));
    EXPECT_FALSE(physics.raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), hit, -1.0f));
    EXPECT_TRUE(physics.raycastAll(Vec3(NAN), Vec3(0.0f, 0.0f, 1.0f)).empty());
    EXPECT_EQ(log.count("Physics::raycast"), 3u);
}

} // namespace
} // namespace physics_test
