/*
 * Checks sphere overlap queries on a live engine: which colliders come back, in what order, and
 * how many had to be considered. A typical case places shapes, queries, changes a position, size,
 * visibility or lifetime, then queries again, so stale bookkeeping shows up as a wrong name list.
 * A change made by the test itself must show in the very next query, with no engine.frame() in
 * between.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using Names = std::vector<std::string>;

TEST_F(PhysicsTest, OverlapOrderIsCreationOrderWhateverThePlaceOrEnableOrder) {
    // Spread over several cells, so cell visiting order and creation order disagree.
    sphere("A", Vec3(5.0f, 0.0f, 0.0f), 1.0f);
    box("B", Vec3(-5.0f, 0.0f, 0.0f), Vec3(2.0f));
    auto& late = sphere("C", Vec3(0.0f, 5.0f, -5.0f), 1.0f);
    sphere("D", Vec3(0.0f, -5.0f, 5.0f), 1.0f);
    // Registered again last, but created third.
    late.gameObject().setActive(false);
    late.gameObject().setActive(true);
    EXPECT_EQ(overlap(Vec3(0.0f), 10.0f), (Names{"A", "B", "C", "D"}));
    // Moved across cells after the others were binned.
    engine.find("A")->transform().setPosition(Vec3(-6.0f, 0.0f, 0.0f));
    EXPECT_EQ(overlap(Vec3(0.0f), 10.0f), (Names{"A", "B", "C", "D"}));
    EXPECT_EQ(overlap(Vec3(-5.5f, 0.0f, 0.0f), 0.5f), (Names{"A", "B"}));

    // The output vector starts with two nulls: the query must replace old contents, not append, or
    // names() would read through a null pointer.
    std::vector<eng::Collider*> out{nullptr, nullptr};
    physics.overlapSphere(Vec3(-5.5f, 0.0f, 0.0f), 0.5f, out);
    EXPECT_EQ(names(out), (Names{"A", "B"}));
}

TEST_F(PhysicsTest, HiddenObjectsAndDisabledCollidersAreNotFound) {
    auto& a = sphere("A", Vec3(0.0f));
    auto& b = sphere("B", Vec3(0.2f, 0.0f, 0.0f));
    eng::GameObject& parent = engine.createObject("Parent");
    auto& child = sphere("Child", Vec3(-0.2f, 0.0f, 0.0f));
    child.transform().setParent(&parent.transform());
    EXPECT_EQ(overlap(Vec3(0.0f), 1.0f), (Names{"A", "B", "Child"}));

    // Three separate ways to vanish: own object hidden, collider disabled, parent hidden. The zero
    // count shows they leave the module's tally and are not just filtered from results.
    a.gameObject().setActive(false);
    b.setEnabled(false);
    parent.setActive(false);
    EXPECT_EQ(overlap(Vec3(0.0f), 1.0f), Names{});
    EXPECT_EQ(physics.colliderCount(), 0u);

    a.gameObject().setActive(true);
    b.setEnabled(true);
    parent.setActive(true);
    EXPECT_EQ(overlap(Vec3(0.0f), 1.0f), (Names{"A", "B", "Child"}));
}

TEST_F(PhysicsTest, ColliderOnAnObjectThatStartsHiddenIsFoundOnceShown) {
    eng::GameObject& o = engine.createObject("Late");
    o.setActive(false);
    o.addComponent<eng::SphereCollider>();
    EXPECT_EQ(overlap(Vec3(0.0f), 1.0f), Names{});
    o.setActive(true);
    EXPECT_EQ(overlap(Vec3(0.0f), 1.0f), Names{"Late"});
}

TEST_F(PhysicsTest, DestroyedObjectsAreSkippedAtOnceAndGoneAfterTheFrame) {
    auto& a = sphere("A", Vec3(0.0f));
    eng::GameObject& parent = engine.createObject("Parent");
    auto& child = sphere("Child", Vec3(0.0f));
    child.transform().setParent(&parent.transform());
    sphere("Keep", Vec3(0.0f));
    EXPECT_EQ(overlap(Vec3(0.0f), 1.0f), (Names{"A", "Child", "Keep"}));

    engine.destroy(a.gameObject());
    engine.destroy(parent);
    // Marked during the frame: a second query in the same frame must not take them again.
    EXPECT_EQ(overlap(Vec3(0.0f), 1.0f), Names{"Keep"});
    engine.frame();
    EXPECT_EQ(physics.colliderCount(), 1u);
    EXPECT_EQ(overlap(Vec3(0.0f), 1.0f), Names{"Keep"});

    // Freed slots are reused by new colliders without disturbing the order.
    sphere("New", Vec3(0.0f));
    EXPECT_EQ(overlap(Vec3(0.0f), 1.0f), (Names{"Keep", "New"}));
}

TEST_F(PhysicsTest, MovedCollidersAreFoundAtTheirNewPlace) {
    auto& a = sphere("A", Vec3(0.0f));
    eng::GameObject& parent = engine.createObject("Parent");
    auto& child = box("Child", Vec3(20.0f, 0.0f, 0.0f));
    child.transform().setParent(&parent.transform());
    EXPECT_EQ(overlap(Vec3(0.0f), 1.0f), Names{"A"});

    // Far enough to change cells; the grid must follow.
    a.transform().setPosition(Vec3(0.0f, 0.0f, 30.0f));
    EXPECT_EQ(overlap(Vec3(0.0f), 1.0f), Names{});
    EXPECT_EQ(overlap(Vec3(0.0f, 0.0f, 30.0f), 1.0f), Names{"A"});

    // Moving a parent moves the child's collider.
    parent.transform().setPosition(Vec3(-20.0f, 0.0f, 0.0f));
    EXPECT_EQ(overlap(Vec3(20.0f, 0.0f, 0.0f), 1.0f), Names{});
    EXPECT_EQ(overlap(Vec3(0.0f), 1.0f), Names{"Child"});

    // Field edits without any transform change.
    a.setCenter(Vec3(0.0f, 0.0f, -30.0f));
    // The centre offset cancels the object's z of 30, so A sits at the world origin again, now
    // reaching 2 units.
    a.setRadius(2.0f);
    // Child's face is at x = 0.5, a gap of 0.05 from the probe's centre and within its 0.1 radius.
    EXPECT_EQ(overlap(Vec3(0.55f, 0.0f, 0.0f), 0.1f), (Names{"A", "Child"}));
    EXPECT_EQ(overlap(Vec3(1.5f, 0.0f, 0.0f), 0.1f), Names{"A"});
    child.setSize(Vec3(0.1f));
    EXPECT_EQ(overlap(Vec3(0.55f, 0.0f, 0.0f), 0.1f), Names{"A"});
}

TEST_F(PhysicsTest, AColliderGrowingInPlaceIsFoundAtItsNewReach) {
    // Alone, so no larger neighbour has widened the queries already; the probe lies in the
    // next cell over.
    auto& s = sphere("S", Vec3(3.5f, 1.0f, 1.0f), 0.2f);
    // A radius of zero makes the query a point test. The point is 1.3 from the centre: outside
    // radius 0.2, inside the later 1.5.
    EXPECT_TRUE(overlap(Vec3(4.8f, 1.0f, 1.0f), 0.0f).empty());
    s.setRadius(1.5f);
    EXPECT_EQ(overlap(Vec3(4.8f, 1.0f, 1.0f), 0.0f), Names{"S"});
    eng::RaycastHit hit;
    EXPECT_TRUE(physics.raycast(Vec3(4.8f, 1.0f, 9.0f), Vec3(0.0f, 0.0f, -1.0f), hit));
}

TEST_F(PhysicsTest, AColliderTurningInPlaceIsFoundWhereItNowReaches) {
    auto& b = box("B", Vec3(-1.0f), Vec3(3.0f, 0.2f, 0.2f));
    // The rod spans 1.5 either side of -1, so z = -2.4 is inside only once its length lies along
    // z; x = 0.4 is the reverse.
    EXPECT_TRUE(overlap(Vec3(-1.0f, -1.0f, -2.4f), 0.0f).empty());
    // Turned a quarter about y, the rod reaches along z instead of x.
    b.transform().setEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(overlap(Vec3(-1.0f, -1.0f, -2.4f), 0.0f), Names{"B"});
    EXPECT_TRUE(overlap(Vec3(0.4f, -1.0f, -1.0f), 0.0f).empty());
}

// The world streams toward the camera: every collider moves every frame.
class Stream : public eng::Component {
public:
    void update() override { transform().translate(Vec3(0.0f, 0.0f, -0.7f), eng::Space::World); }
};

TEST_F(PhysicsTest, CollidersMovingEveryFrameAreTrackedFrameByFrame) {
    for (int i = 0; i < 20; ++i) {
        auto& b = box("Box" + std::to_string(i), Vec3(0.0f, 0.0f, 10.0f + 3.0f * float(i)));
        b.gameObject().addComponent<Stream>();
    }
    for (int f = 0; f < 120; ++f) {
        engine.frame();
        Names expected;
        for (int i = 0; i < 20; ++i) {
            // Uses f + 1 because frame() has already run this step's update. Box0 is at 0.9 when f
            // is 12 and is missed, then at 10 - 0.7 * 14 = 0.2 when f is 13 and is found.
            const float z = 10.0f + 3.0f * float(i) - 0.7f * float(f + 1);
            // Half the box plus the query radius. Positions fall on tenths, so they stay about
            // 0.05 or more from this 0.75 limit and small rounding differences do not flip the
            // expectation.
            if (std::abs(z) <= 0.5f + 0.25f) expected.push_back("Box" + std::to_string(i));
        }
        ASSERT_EQ(overlap(Vec3(0.0f), 0.25f), expected) << "frame " << f;
    }
}

TEST_F(PhysicsTest, QueriesFarFromManyCollidersLookAtNoneOfThem) {
    for (int x = 0; x < 20; ++x)
        for (int z = 0; z < 20; ++z) box("B", Vec3(float(x) * 2.0f, 0.0f, float(z) * 2.0f));
    EXPECT_TRUE(overlap(Vec3(200.0f, 0.0f, 0.0f), 5.0f).empty());
    // Read right after the query it describes. An empty result alone would not show that the 400
    // boxes were left unexamined.
    EXPECT_EQ(physics.lastCandidates(), 0u);
    EXPECT_TRUE(overlap(Vec3(20.0f, 50.0f, 20.0f), 5.0f).empty());
    EXPECT_EQ(physics.lastCandidates(), 0u);

    // A small query inside the field looks at its neighbourhood only.
    EXPECT_EQ(overlap(Vec3(10.0f, 0.0f, 10.0f), 0.5f).size(), 1u);
    EXPECT_GT(physics.lastCandidates(), 0u);
    // Fewer than 40 of the 400 boxes leaves room for neighbouring cells but rules out a full scan.
    EXPECT_LT(physics.lastCandidates(), 40u);
}

TEST_F(PhysicsTest, OversizedCollidersAreFoundEverywhereTheyReach) {
    box("Ground", Vec3(0.0f, -1.0f, 0.0f), Vec3(1000.0f, 1.0f, 1000.0f));
    sphere("Small", Vec3(100.0f, 0.0f, 100.0f));
    // Ground's top is at y = -0.5 and its edges at 500, so a 0.6 probe at y = 0 reaches it here,
    // while x = 600 lies 100 past the edge.
    EXPECT_EQ(overlap(Vec3(400.0f, 0.0f, -400.0f), 0.6f), Names{"Ground"});
    EXPECT_EQ(overlap(Vec3(100.0f, 0.0f, 100.0f), 0.6f), (Names{"Ground", "Small"}));
    EXPECT_EQ(overlap(Vec3(600.0f, 0.0f, 0.0f), 0.6f), Names{});
}

TEST_F(PhysicsTest, BadQueriesAndShapesAreLoggedNotFatal) {
    eng::LogCapture log;
    auto& a = sphere("A", Vec3(0.0f));
    EXPECT_TRUE(physics.overlapSphere(Vec3(0.0f), -1.0f).empty());
    EXPECT_TRUE(physics.overlapSphere(Vec3(NAN, 0.0f, 0.0f), 1.0f).empty());
    EXPECT_EQ(log.count("overlapSphere"), 2u);

    // A collider with an infinite position drops out of results, but not for good: a finite
    // position brings it back.
    a.transform().setPosition(Vec3(INFINITY, 0.0f, 0.0f));
    EXPECT_TRUE(physics.overlapSphere(Vec3(0.0f), 1.0f).empty());
    EXPECT_TRUE(log.contains("non-finite"));
    a.transform().setPosition(Vec3(0.0f));
    EXPECT_EQ(overlap(Vec3(0.0f), 1.0f), Names{"A"});

    a.setRadius(-2.0f);
    // A radius of -2 acts as 2: the probe's centre is 0.2 past the surface, within 0.5. Treating
    // it as zero would miss.
    EXPECT_EQ(overlap(Vec3(2.2f, 0.0f, 0.0f), 0.5f), Names{"A"});
    EXPECT_TRUE(log.contains("negative size"));
}

// Plain TEST, because the fixture would add a Physics module to its engine.
TEST(PhysicsModule, ColliderWithoutAPhysicsModuleIsHarmless) {
    eng::LogCapture log;
    {
        eng::Engine engine;
        engine.createObject("Lonely").addComponent<eng::SphereCollider>();
        engine.frame();
    }
    {
        // A module that goes before its colliders leaves none of them pointing at it.
        eng::Engine engine;
        // The test owns the module and only exposes it to the engine, so it can be destroyed while
        // the engine and the collider are still alive.
        auto physics = std::make_unique<eng::Physics>();
        engine.exposeModule<eng::Physics>(*physics);
        auto& c = engine.createObject("A").addComponent<eng::SphereCollider>();
        EXPECT_TRUE(c.registered());
        physics.reset();
        EXPECT_FALSE(c.registered());
    }
}

} // namespace
} // namespace physics_test
