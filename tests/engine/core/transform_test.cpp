/*
 * Pins down rotation order, the cached world poses of parented objects, path lookup, seeded random
 * draws and references to destroyed objects. Vectors are mostly compared through expectNear,
 * because the float results are rounded. In the pose tests the order of reads and writes matters:
 * a read can fill a cached world pose, which a later write to the object or its parent has to make
 * stale.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "engine/core/engine.h"

using namespace eng;

namespace {
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(Math, EulerOrderAndLookRotationMatchTheGameConventions) {
    // 90 about y turns forward into right; 90 about z turns right into up.
    expectNear(euler(0, 90, 0) * Vec3(0, 0, 1), Vec3(1, 0, 0));
    expectNear(euler(0, 0, 90) * Vec3(1, 0, 0), Vec3(0, 1, 0));
    // z applies first, then x, then y.
    const Quat q = euler(30, 40, 50);
    // Quaternion products act on a vector from right to left, so the z turn stands last in the
    // product to be applied first.
    const Quat composed = angleAxis(40, Vec3(0, 1, 0)) * angleAxis(30, Vec3(1, 0, 0)) * angleAxis(50, Vec3(0, 0, 1));
    expectNear(q * Vec3(1, 2, 3), composed * Vec3(1, 2, 3));
    expectNear(eulerAngles(q), Vec3(30, 40, 50), 1e-3f);
    // A negative turn is read back as its positive equivalent: -25 + 360 = 335.
    expectNear(eulerAngles(euler(0, 0, -25)), Vec3(0, 0, 335), 1e-3f);
    // A floor lane: (0, -5.8, 0) turned 25 degrees about z.
    const Vec3 lane = euler(0, 0, 25) * Vec3(0, -5.8f, 0);
    // Turning (0, -5.8) by 25 degrees gives x = 5.8 * sin 25 = 2.451 and y = -5.8 * cos 25 =
    // -5.257.
    EXPECT_NEAR(lane.x, 2.451f, 1e-3f);
    EXPECT_NEAR(lane.y, -5.257f, 1e-3f);
    const Quat look = lookRotation(Vec3(0, 0, 1), Vec3(0, -1, 0)); // upside down on the ceiling
    expectNear(look * Vec3(0, 1, 0), Vec3(0, -1, 0));
    expectNear(look * Vec3(1, 0, 0), Vec3(-1, 0, 0));
    // Interpolation clamps its factor.
    expectNear(slerpClamped(kIdentity, euler(0, 90, 0), 5.0f) * Vec3(0, 0, 1), Vec3(1, 0, 0));
}

TEST(Math, FlushSubnormalZeroesOnlyWhatIsBelowTheNormalRange) {
    const float tiny = FLT_MIN / 4.0f; // subnormal
    const struct {
        float in, out;
    } cases[] = {{tiny, 0.0f}, {-tiny, 0.0f}, {FLT_MIN, FLT_MIN}, {-FLT_MIN, -FLT_MIN}, {0.5f, 0.5f}, {-3.0f, -3.0f}};
    // 0.0f compares equal to -0.0f, so the sign of a flushed negative is left open.
    for (const auto& c : cases) EXPECT_EQ(flushSubnormal(c.in), c.out) << c.in;
    EXPECT_EQ(flushSubnormal(Vec4(tiny, 1.0f, -tiny, -2.0f)), Vec4(0.0f, 1.0f, 0.0f, -2.0f));
}

TEST(Transform, WorldPoseFollowsParentsAndStaysCachedCorrectly) {
    Engine e;
    GameObject& root = e.createObject("root");
    GameObject& arm = e.createObject("arm", &root.transform());
    arm.transform().setLocalPosition(Vec3(0, 0, 2));
    root.transform().setPosition(Vec3(1, 0, 0));
    root.transform().setRotation(euler(0, 90, 0));
    // The arm's local (0, 0, 2) becomes (2, 0, 0) under the turned root, so x is 1 + 2 = 3. Once
    // the root is scaled by 2 below, x is 1 + 4 = 5.
    expectNear(arm.transform().position(), Vec3(3, 0, 0));
    const auto v0 = arm.transform().worldVersion();
    root.transform().setLocalScale(Vec3(2));
    // The arm itself was not written to; a change to its parent has to show in the child's version
    // too.
    EXPECT_NE(arm.transform().worldVersion(), v0);
    expectNear(arm.transform().position(), Vec3(5, 0, 0));
    expectNear(arm.transform().lossyScale(), Vec3(2));
    arm.transform().setPosition(Vec3(0, 0, 0));
    // The world offset from the root is (-1, 0, 0). Undoing the 90 degree turn gives (0, 0, -1),
    // and undoing the scale of 2 gives -0.5.
    expectNear(arm.transform().localPosition(), Vec3(0, 0, -0.5f));
    // Re-parenting keeps the world pose by default.
    arm.transform().setParent(nullptr);
    expectNear(arm.transform().position(), Vec3(0, 0, 0));
    expectNear(arm.transform().lossyScale(), Vec3(2));
}

TEST(Transform, PartsOfAMovedObjectFollowItAsAFullRebuildWould) {
    // A plain move of an ancestor refreshes only the translation of what hangs below it; a
    // second tree, built fresh with the same local poses, is rebuilt in full and must agree.
    Engine e;
    struct Tree {
        Transform *root, *arm, *hand;
    };
    const auto build = [&](const char* name) {
        Transform& root = e.createObject(name).transform();
        Transform& arm = e.createObject("arm", &root).transform();
        Transform& hand = e.createObject("hand", &arm).transform();
        root.setLocalRotation(euler(10, 20, 30));
        root.setLocalScale(Vec3(1, 2, 3));
        arm.setLocalPosition({0.5f, -1, 2});
        arm.setLocalRotation(euler(0, 45, 0));
        hand.setLocalPosition({0, 0, 1.5f});
        hand.setLocalScale(Vec3(0.5f));
        return Tree{&root, &arm, &hand};
    };
    const auto expectSame = [](const Tree& a, const Tree& b) {
        for (const auto& [x, y] : {std::pair{a.arm, b.arm}, std::pair{a.hand, b.hand}}) {
            const Mat4& m = x->localToWorld();
            const Mat4& n = y->localToWorld();
            for (int c = 0; c < 4; ++c) expectNear(Vec3(m[c]), Vec3(n[c]), 1e-5f);
            expectNear(x->lossyScale(), y->lossyScale(), 1e-5f);
            // The dot of two equal unit quaternions is 1; a negated quaternion would give -1 and
            // fail.
            EXPECT_NEAR(glm::dot(x->rotation(), y->rotation()), 1.0f, 1e-5f);
        }
    };
    Tree moved = build("moved");
    // The comparison reads the world matrices, so the moved tree has been evaluated once before
    // its versions are noted and the moves below start from there.
    expectSame(moved, build("fresh0"));
    const auto turns = moved.hand->turnVersion();
    const auto versions = moved.hand->worldVersion();

    moved.root->setLocalPosition({3, 4, 5});
    moved.root->translate({0, 0, -2});
    EXPECT_NE(moved.hand->worldVersion(), versions);
    EXPECT_EQ(moved.hand->turnVersion(), turns); // a move is not a turn
    Tree fresh = build("fresh1");
    // The translate above ran in the root's own turned axes, so the resulting position is copied
    // from the moved root instead of being written out as numbers.
    fresh.root->setLocalPosition(moved.root->localPosition());
    expectSame(moved, fresh);

    // A move, then the part's own move, then a turn above it before anything is read.
    moved.root->setLocalPosition({-1, 0, 7});
    moved.arm->setLocalPosition({2, 2, 2});
    // This turn arrives while the two moves are still unread. It has to win over them, because
    // refreshing just the translations would leave the old rotation in the arm and the hand.
    moved.root->setLocalRotation(euler(0, 0, 90));
    EXPECT_NE(moved.hand->turnVersion(), turns);
    fresh = build("fresh2");
    fresh.root->setLocalPosition({-1, 0, 7});
    fresh.arm->setLocalPosition({2, 2, 2});
    fresh.root->setLocalRotation(euler(0, 0, 90));
    expectSame(moved, fresh);
}

TEST(Transform, TranslateAndRotateInOwnOrWorldSpace) {
    Engine e;
    Transform& t = e.createObject("t").transform();
    t.setEulerAngles(Vec3(0, 0, 180));
    t.translate(Vec3(0, 1, 0));
    expectNear(t.position(), Vec3(0, -1, 0));
    t.translate(Vec3(0, 1, 0), Space::World);
    expectNear(t.position(), Vec3(0, 0, 0));
    expectNear(t.up(), Vec3(0, -1, 0));
    t.rotate(Vec3(0, 0, 90));
    expectNear(t.right(), Vec3(0, -1, 0));
}

TEST(Transform, ChildLookupByPath) {
    Engine e;
    GameObject& bike = e.createObject("Bike");
    GameObject& body = e.createObject("BodyBaseA", &bike.transform());
    GameObject& shield = e.createObject("Shield", &body.transform());
    EXPECT_EQ(bike.transform().find("BodyBaseA/Shield"), &shield.transform());
    EXPECT_EQ(bike.transform().find("BodyBaseA"), &body.transform());
    EXPECT_EQ(bike.transform().find("BodyBaseA/Missing"), nullptr);
    // A path starts at the direct children, so a grandchild's bare name finds nothing.
    EXPECT_EQ(bike.transform().find("Shield"), nullptr);
}

TEST(Random, SeedIsTheValueLastSetAndDrawsStayInRange) {
    Random r;
    r.initState(41);
    r.initState(r.seed() + 1);
    EXPECT_EQ(r.seed(), 42);
    const int first = r.range(0, 1000);
    r.initState(42);
    EXPECT_EQ(r.range(0, 1000), first);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        // Whole-number draws leave out the upper bound, while float draws may reach it. With 120
        // possible values, 2000 even draws miss a given end about once in 18 million runs, and the
        // fixed seed makes the outcome repeatable.
        const int v = r.range(-60, 60);
        ASSERT_GE(v, -60);
        ASSERT_LT(v, 60);
        sawMin |= v == -60;
        sawMax |= v == 59;
        const float f = r.range(2.0f, 10.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 10.0f);
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(r.range(3, 3), 3);
}

TEST(Refs, ReadNullOnceTheObjectIsDestroyed) {
    Engine e;
    GameObject& o = e.createObject("o");
    Ref<GameObject> ref(o);
    EXPECT_TRUE(ref);
    e.destroy(o);
    EXPECT_TRUE(ref); // still alive until the frame ends
    e.frame();
    EXPECT_FALSE(ref);
    // A new object in the reused slot is not mistaken for the old one.
    e.createObject("n");
    EXPECT_FALSE(ref);
}
