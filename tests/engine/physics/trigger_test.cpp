#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// Records the object names of the colliders it was told about, per owner.
class Listener : public eng::Component {
public:
    std::vector<std::string>* log = nullptr;
    void onTriggerEnter(eng::Collider& other) override {
        log->push_back(gameObject().name() + "<" + other.gameObject().name());
    }
};

// Hides the object of whatever enters it.
class Hider : public eng::Component {
public:
    void onTriggerEnter(eng::Collider& other) override { other.gameObject().setActive(false); }
};

class TriggerTest : public PhysicsTest {
protected:
    std::vector<std::string> events;

    Listener& listen(eng::Collider& c) {
        auto& l = c.gameObject().addComponent<Listener>();
        l.log = &events;
        return l;
    }
    std::vector<std::string> take() { return std::exchange(events, {}); }
};

using Events = std::vector<std::string>;

TEST_F(TriggerTest, EnterFiresOnceWhenTheOverlapBeginsAndAgainAfterItEnds) {
    auto& gold = sphere("Gold", Vec3(0.0f, 0.0f, 10.0f));
    gold.setTrigger(true);
    listen(gold);
    auto& bike = box("Bike", Vec3(0.0f));

    engine.frame();
    EXPECT_EQ(take(), Events{});
    bike.transform().setPosition(Vec3(0.0f, 0.0f, 9.5f));
    engine.frame();
    EXPECT_EQ(take(), Events{"Gold<Bike"});
    for (int i = 0; i < 5; ++i) {
        bike.transform().translate(Vec3(0.0f, 0.0f, 0.05f));
        engine.frame();
    }
    EXPECT_EQ(take(), Events{});

    bike.transform().setPosition(Vec3(0.0f));
    engine.frame();
    bike.transform().setPosition(Vec3(0.0f, 0.0f, 10.0f));
    engine.frame();
    EXPECT_EQ(take(), Events{"Gold<Bike"});
}

TEST_F(TriggerTest, EverySideThatListensHearsTheOtherCollider) {
    auto& pad = box("Pad", Vec3(0.0f), Vec3(2.0f));
    pad.setTrigger(true);
    listen(pad);
    auto& bike = sphere("Bike", Vec3(0.5f, 0.0f, 0.0f));
    listen(bike);
    listen(bike).setEnabled(false); // a disabled component hears nothing
    engine.frame();
    EXPECT_EQ(take(), (Events{"Pad<Bike", "Bike<Pad"}));
}

TEST_F(TriggerTest, PairsNeedATriggerAndSomeoneListening) {
    listen(sphere("SolidA", Vec3(0.0f)));
    listen(sphere("SolidB", Vec3(0.2f, 0.0f, 0.0f)));
    // A quiet trigger over a quiet solid: nobody to tell.
    sphere("QuietTrigger", Vec3(10.0f, 0.0f, 0.0f)).setTrigger(true);
    sphere("QuietSolid", Vec3(10.0f, 0.0f, 0.0f));
    // A quiet trigger over a listening solid: the solid hears it.
    sphere("Zone", Vec3(20.0f, 0.0f, 0.0f)).setTrigger(true);
    listen(sphere("Walker", Vec3(20.0f, 0.0f, 0.0f)));
    engine.frame();
    EXPECT_EQ(take(), Events{"Walker<Zone"});
}

TEST_F(TriggerTest, TriggersOverlappingEachOtherAreOnePair) {
    auto& a = sphere("A", Vec3(0.0f));
    a.setTrigger(true);
    listen(a);
    auto& b = box("B", Vec3(0.3f, 0.0f, 0.0f));
    b.setTrigger(true);
    engine.frame();
    EXPECT_EQ(take(), Events{"A<B"});
}

TEST_F(TriggerTest, BoxPairsSeparatedOnlyAlongCrossedEdgesDoNotTouch) {
    auto& zone = box("Zone", Vec3(0.0f), Vec3(2.0f));
    zone.setTrigger(true);
    listen(zone);
    // Overlapping along all six face axes, apart by about 0.2 across an edge pair.
    auto& tilted = box("Tilted", Vec3(1.5f, 2.1f, 2.2f), Vec3(4.0f, 2.0f, 1.0f), Vec3(30.0f, 285.0f, 75.0f));
    engine.frame();
    EXPECT_EQ(take(), Events{});
    tilted.transform().setPosition(Vec3(0.5f));
    engine.frame();
    EXPECT_EQ(take(), Events{"Zone<Tilted"});
}

TEST_F(TriggerTest, HiddenCollidersLeaveAndEnterAgainWhenShown) {
    auto& zone = sphere("Zone", Vec3(0.0f), 2.0f);
    zone.setTrigger(true);
    listen(zone);
    auto& bike = sphere("Bike", Vec3(0.0f));
    engine.frame();
    EXPECT_EQ(take(), Events{"Zone<Bike"});
    bike.gameObject().setActive(false);
    engine.frame();
    bike.gameObject().setActive(true);
    engine.frame();
    EXPECT_EQ(take(), Events{"Zone<Bike"});
}

TEST_F(TriggerTest, AHookThatHidesAColliderStopsItsPendingContacts) {
    auto& trap = sphere("Trap", Vec3(0.0f), 2.0f);
    trap.setTrigger(true);
    trap.gameObject().addComponent<Hider>();
    listen(trap);
    auto& bike = sphere("Bike", Vec3(0.0f));
    listen(bike);
    engine.frame();
    // The hider runs first and hides the bike: neither side hears about it afterwards.
    EXPECT_EQ(take(), Events{});
    EXPECT_FALSE(bike.gameObject().activeInHierarchy());
}

TEST_F(TriggerTest, ContactsFollowMovingTriggersThroughTheGrid) {
    // A trigger sweeping along a row of listeners enters each once, in the frame it reaches it.
    auto& sweeper = box("Sweeper", Vec3(-2.0f, 0.0f, 0.0f), Vec3(0.5f));
    sweeper.setTrigger(true);
    for (int i = 0; i < 10; ++i) listen(sphere("S" + std::to_string(i), Vec3(float(i) * 5.0f, 0.0f, 0.0f), 0.25f));
    Events expected;
    for (int f = 0; f < 120; ++f) {
        sweeper.transform().translate(Vec3(0.5f, 0.0f, 0.0f));
        engine.frame();
    }
    for (int i = 0; i < 10; ++i) expected.push_back("S" + std::to_string(i) + "<Sweeper");
    EXPECT_EQ(take(), expected);
}

TEST_F(TriggerTest, ATriggerAfterFramesWithoutAnyEntersWhatMovedIntoItMeanwhile) {
    // Frames with no trigger note no contact changes; the first trigger must still find all.
    auto& gate = box("Gate", Vec3(0.0f), Vec3(2.0f));
    listen(gate);
    auto& bike = sphere("Bike", Vec3(0.0f, 0.0f, 20.0f));
    listen(bike);
    engine.frame();
    for (int f = 0; f < 40; ++f) {
        bike.transform().translate(Vec3(0.0f, 0.0f, -0.5f));
        engine.frame();
    }
    EXPECT_EQ(take(), Events{});
    gate.setTrigger(true);
    engine.frame();
    EXPECT_EQ(take(), (Events{"Gate<Bike", "Bike<Gate"}));
    // Off while the pair still overlaps, then on again: the pair starts over.
    gate.setTrigger(false);
    engine.frame();
    bike.transform().translate(Vec3(0.0f, 0.0f, 0.1f));
    engine.frame();
    gate.setTrigger(true);
    engine.frame();
    EXPECT_EQ(take(), (Events{"Gate<Bike", "Bike<Gate"}));
}

} // namespace
} // namespace physics_test
