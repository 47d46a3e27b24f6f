// Queries and the trigger stage look only at colliders that changed since they last looked: each
// kind of change must reach the next query, and nothing else may be looked at again.
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using Names = std::vector<std::string>;

class ChangeListTest : public PhysicsTest {
public:
    using PhysicsTest::box;
    using PhysicsTest::engine;
    Names probe(Vec3 at = Vec3(0.0f)) { return overlap(at, 0.5f); }
};

TEST_F(ChangeListTest, EveryKindOfEditIsSeenByTheNextQuery) {
    // Each case has its own probe at `at`; the subject starts 10 units away from it.
    using Edit = std::function<void(ChangeListTest&, eng::BoxCollider&, Vec3 at)>;
    struct Case {
        const char* what;
        Edit edit;
        bool found;
    };
    const Case cases[] = {
        {"moved", [](ChangeListTest&, eng::BoxCollider& c, Vec3 at) { c.transform().setPosition(at); }, true},
        {"resized", [](ChangeListTest&, eng::BoxCollider& c, Vec3) { c.setSize(Vec3(1.0f, 1.0f, 20.0f)); }, true},
        {"centre moved", [](ChangeListTest&, eng::BoxCollider& c, Vec3) { c.setCenter(Vec3(0.0f, 0.0f, -10.0f)); },
         true},
        {"turned, its centre off its origin",
         [](ChangeListTest& t, eng::BoxCollider& c, Vec3 at) {
             c.setCenter(Vec3(10.0f, 0.0f, 0.0f));
             EXPECT_EQ(t.probe(at), Names{});
             c.transform().setEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
         },
         true},
        {"moved through several cells and back between queries",
         [](ChangeListTest&, eng::BoxCollider& c, Vec3 at) {
             c.transform().setPosition(at + Vec3(0.0f, 0.0f, 30.0f));
             c.transform().setPosition(at);
         },
         true},
        {"moved out of its cell, then hidden, its slot taken by another collider",
         [](ChangeListTest& t, eng::BoxCollider& c, Vec3 at) {
             c.transform().setPosition(at);
             c.gameObject().setActive(false);
             t.box("Other", at + Vec3(0.0f, 0.0f, 50.0f));
             EXPECT_EQ(t.probe(at + Vec3(0.0f, 0.0f, 50.0f)), Names{"Other"});
         },
         false},
        {"re-parented, keeping its local pose, under a parent that brings it to the probe",
         [](ChangeListTest& t, eng::BoxCollider& c, Vec3) {
             eng::GameObject& p = t.engine.createObject("Parent");
             p.transform().setPosition(Vec3(0.0f, 0.0f, -10.0f));
             c.transform().setParent(&p.transform(), false);
         },
         true},
        {"moved by its parent",
         [](ChangeListTest& t, eng::BoxCollider& c, Vec3 at) {
             eng::GameObject& p = t.engine.createObject("Parent");
             c.transform().setParent(&p.transform(), true);
             t.probe(at);
             p.transform().setPosition(Vec3(0.0f, 0.0f, -10.0f));
         },
         true},
        {"destroyed at the probe",
         [](ChangeListTest& t, eng::BoxCollider& c, Vec3 at) {
             c.transform().setPosition(at);
             EXPECT_EQ(t.probe(at), Names{"Subject"});
             t.engine.destroy(c.gameObject());
         },
         false},
        {"parent destroyed",
         [](ChangeListTest& t, eng::BoxCollider& c, Vec3 at) {
             eng::GameObject& p = t.engine.createObject("Parent");
             c.transform().setParent(&p.transform(), true);
             c.transform().setPosition(at);
             EXPECT_EQ(t.probe(at), Names{"Subject"});
             t.engine.destroy(p);
         },
         false},
    };
    float x = 0.0f;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Vec3 at(x += 100.0f, 0.0f, 0.0f);
        auto& c = box("Subject", at + Vec3(0.0f, 0.0f, 10.0f));
        EXPECT_EQ(probe(at), Names{});
        k.edit(*this, c, at);
        const Names expected = k.found ? Names{"Subject"} : Names{};
        EXPECT_EQ(probe(at), expected);
        engine.frame();
        EXPECT_EQ(probe(at), expected);
    }
}

TEST_F(ChangeListTest, OnlyWhatChangedIsLookedAtAgain) {
    for (int i = 0; i < 50; ++i) box("B" + std::to_string(i), Vec3(float(i) * 3.0f, 0.0f, 0.0f));
    probe();
    EXPECT_EQ(physics.lastRefreshed(), 50u);
    probe();
    EXPECT_EQ(physics.lastRefreshed(), 0u);

    eng::Transform& moved = physics.overlapSphere(Vec3(9.0f, 0.0f, 0.0f), 0.1f)[0]->transform();
    moved.setPosition(Vec3(0.0f));
    moved.setPosition(Vec3(0.2f, 0.0f, 0.0f)); // twice, still one entry
    EXPECT_EQ(probe(), (Names{"B0", "B3"}));
    EXPECT_EQ(physics.lastRefreshed(), 1u);

    // A setter that sets what is already there is not a change.
    static_cast<eng::BoxCollider*>(physics.overlapSphere(Vec3(30.0f, 0.0f, 0.0f), 0.1f)[0])->setSize(Vec3(1.0f));
    probe();
    EXPECT_EQ(physics.lastRefreshed(), 0u);
}

TEST_F(ChangeListTest, TriggerContactsFollowEditsAmongManyQuietTriggers) {
    // More triggers than changes, so the stage carries unchanged pairs over and looks only
    // around what changed.
    std::vector<std::string> events;
    for (int i = 0; i < 8; ++i) {
        auto& gold = sphere("Gold" + std::to_string(i), Vec3(float(i) * 10.0f, 0.0f, 0.0f));
        gold.setTrigger(true);
        gold.gameObject().addComponent<Listener>().log = &events;
    }
    auto& bike = box("Bike", Vec3(0.0f, 5.0f, 0.0f));
    auto& parked = box("Parked", Vec3(70.0f, 0.0f, 0.0f)); // inside Gold7 from the start
    engine.frame();
    EXPECT_EQ(std::exchange(events, {}), Names{"Gold7<Parked"});

    bike.transform().setPosition(Vec3(10.0f, 0.0f, 0.0f));
    engine.frame();
    engine.frame();
    EXPECT_EQ(std::exchange(events, {}), Names{"Gold1<Bike"});

    // Resized to reach the next one: the pair already there does not enter again.
    bike.setSize(Vec3(1.0f, 1.0f, 1.0f) + Vec3(20.0f, 0.0f, 0.0f));
    engine.frame();
    EXPECT_EQ(std::exchange(events, {}), (Names{"Gold0<Bike", "Gold2<Bike"}));

    // A solid inside a solid is no pair until one of them becomes a trigger.
    auto& rock = sphere("Rock", Vec3(70.0f, 0.0f, 0.0f));
    rock.gameObject().addComponent<Listener>().log = &events;
    engine.frame();
    EXPECT_EQ(std::exchange(events, {}), (Names{"Gold7<Rock", "Rock<Gold7"}));
    parked.setTrigger(true);
    engine.frame();
    EXPECT_EQ(std::exchange(events, {}), Names{"Rock<Parked"});

    // Gone and back: it enters again.
    bike.gameObject().setActive(false);
    engine.frame();
    bike.gameObject().setActive(true);
    engine.frame();
    EXPECT_EQ(std::exchange(events, {}), (Names{"Gold0<Bike", "Gold1<Bike", "Gold2<Bike"}));
    engine.destroy(bike.gameObject());
    engine.frame();
    engine.frame();
    EXPECT_EQ(events, Names{});
}

} // namespace
} // namespace physics_test
