// Slots renumbered while colliders come, go, move and turn triggers on and off: queries and
// trigger events must be what a plain pass over the colliders' own shapes gives, before and
// after each compaction, with one in the middle of a frame's adds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "physics_fixture.h"

namespace physics_test {
namespace {

class CompactionTest : public PhysicsTest, protected Dice {
protected:
    CompactionTest() : Dice(77) {}
    std::vector<eng::Collider*> all;
    std::vector<std::string> events;
    // Pairs of names (a < b) overlapping at the last trigger stage, as the reference sees them.
    std::set<std::pair<std::string, std::string>> touching;
    int spawned = 0;

    std::size_t pick() { return std::size_t(uniform(0.0f, float(all.size()) - 0.01f)); }

    void spawn() {
        eng::GameObject& o = engine.createObject("C" + std::to_string(spawned++));
        o.transform().setPosition(point(12.0f));
        eng::Collider* c;
        if (chance(0.5f)) {
            auto& s = o.addComponent<eng::SphereCollider>();
            s.setRadius(uniform(0.2f, 1.5f));
            c = &s;
        } else {
            auto& b = o.addComponent<eng::BoxCollider>();
            b.setSize(Vec3(uniform(0.2f, 2.5f), uniform(0.2f, 2.5f), uniform(0.2f, 2.5f)));
            c = &b;
        }
        c->setTrigger(chance(0.4f));
        o.addComponent<Listener>().log = &events;
        all.push_back(c);
    }

    static bool found(const eng::Collider& c) { return c.isActiveAndEnabled() && !c.gameObject().destroyed(); }

    std::vector<eng::Collider*> plainOverlap(Vec3 c, float r) const {
        std::vector<eng::Collider*> out;
        for (eng::Collider* x : all) {
            if (found(*x) && x->overlapsSphere(c, r)) out.push_back(x);
        }
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->id() < b->id(); });
        return out;
    }

    void checkQueries(const char* when) {
        for (int q = 0; q < 20; ++q) {
            const Vec3 c = point(14.0f);
            const float r = uniform(0.0f, 4.0f);
            const auto got = physics.overlapSphere(c, r);
            ASSERT_EQ(std::vector<eng::Collider*>(got.begin(), got.end()), plainOverlap(c, r)) << when << " query " << q;
        }
    }

    // One frame, and the enters the reference expects from it: new overlapping pairs with a
    // trigger on either side, each side hearing the other.
    void frameAndCheckEvents(int round) {
        std::set<std::pair<std::string, std::string>> now;
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < all.size(); ++i) {
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                eng::Collider& a = *all[i];
                eng::Collider& b = *all[j];
                if (!found(a) || !found(b) || !(a.isTrigger() || b.isTrigger())) continue;
                if (!eng::shapeOverlapsShape(a.worldShape(), b.worldShape())) continue;
                const std::string& na = a.gameObject().name();
                const std::string& nb = b.gameObject().name();
                const auto pair = std::minmax(na, nb);
                now.insert({pair.first, pair.second});
                if (touching.count({pair.first, pair.second})) continue;
                expected.push_back(na + "<" + nb);
                expected.push_back(nb + "<" + na);
            }
        }
        touching = std::move(now);
        events.clear();
        engine.frame();
        std::sort(events.begin(), events.end());
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(events, expected) << "round " << round;
    }
};

TEST_F(CompactionTest, QueriesAndTriggerEventsMatchAPlainPassAcrossCompactions) {
    for (int i = 0; i < 120; ++i) spawn();
    int compactions = 0;
    std::size_t slots = physics.slotCount();
    const auto noteSlots = [&] {
        if (physics.slotCount() < slots) ++compactions;
        slots = physics.slotCount();
    };
    for (int round = 0; round < 40; ++round) {
        // Calm rounds change fewer colliders than there are triggers, so contacts are carried
        // over from the last stage by their slots; busy ones look again around every trigger.
        const float calm = round % 2 ? 5.0f : 1.0f;
        for (eng::Collider* c : all) {
            const float r = uniform(0.0f, calm);
            if (r < 0.3f) {
                c->transform().translate(point(0.8f), eng::Space::World);
            } else if (r < 0.33f) {
                c->transform().setPosition(point(12.0f));
            } else if (r < 0.36f) {
                c->setTrigger(!c->isTrigger());
            } else if (r < 0.38f) {
                c->setEnabled(!c->enabled());
            } else if (r < 0.40f) {
                c->gameObject().setActive(!c->gameObject().activeSelf());
            }
        }
        // Removals, then adds in two halves with queries between: the compaction an add sets off
        // lands among pending moves, edits and trigger changes.
        std::vector<eng::GameObject*> dying;
        for (int k = 0; k < 12; ++k) {
            const std::size_t i = pick();
            dying.push_back(&all[i]->gameObject());
            engine.destroy(all[i]->gameObject());
            all.erase(all.begin() + std::ptrdiff_t(i));
        }
        for (int k = 0; k < 6; ++k) spawn();
        noteSlots();
        ASSERT_NO_FATAL_FAILURE(checkQueries("after the first adds"));
        for (int k = 0; k < 6; ++k) spawn();
        noteSlots();
        for (int k = 0; k < 5; ++k) all[pick()]->transform().translate(point(0.5f), eng::Space::World);
        ASSERT_NO_FATAL_FAILURE(frameAndCheckEvents(round));
        ASSERT_NO_FATAL_FAILURE(checkQueries("after the frame"));
    }
    EXPECT_GE(compactions, 3);
    EXPECT_EQ(physics.colliderCount(), std::size_t(std::count_if(all.begin(), all.end(), [](auto* c) { return found(*c); })));
}

// A hook that adds colliders while the stage hands out its enters: a compaction then must not
// lose or repeat the enters still to come.
TEST_F(CompactionTest, AddsFromATriggerHookKeepTheRemainingEnters) {
    class Spawner : public eng::Component {
    public:
        std::function<void()> spawn;
        void onTriggerEnter(eng::Collider&) override {
            for (int i = 0; i < 40; ++i) spawn();
        }
    };
    for (int i = 0; i < 80; ++i) spawn();
    // Spawned colliders stay away from the row of gates; each rider waits beside its gate.
    std::vector<eng::Collider*> riders;
    std::vector<std::string> expected;
    for (int i = 0; i < 6; ++i) {
        auto& gate = sphere("Gate" + std::to_string(i), Vec3(100.0f + 10.0f * float(i), 0.0f, 0.0f));
        gate.setTrigger(true);
        gate.gameObject().addComponent<Listener>().log = &events;
        if (i == 0) gate.gameObject().addComponent<Spawner>().spawn = [this] { spawn(); };
        auto& rider = sphere("Rider" + std::to_string(i), Vec3(100.0f + 10.0f * float(i), 5.0f, 0.0f));
        rider.gameObject().addComponent<Listener>().log = &events;
        riders.push_back(&rider);
        expected.push_back("Gate" + std::to_string(i) + "<Rider" + std::to_string(i));
        expected.push_back("Rider" + std::to_string(i) + "<Gate" + std::to_string(i));
    }
    engine.frame();
    // Holes enough for the next add to close them, and no add until the hook's.
    for (int i = 0; i < 60; ++i) engine.destroy(all[std::size_t(i)]->gameObject());
    all.erase(all.begin(), all.begin() + 60);
    engine.frame();
    for (eng::Collider* r : riders) r->transform().translate(Vec3(0.0f, -4.7f, 0.0f));
    events.clear();
    const std::size_t before = physics.slotCount();
    engine.frame();
    EXPECT_LT(physics.slotCount(), before + 40) << "the hook's adds closed the holes";
    std::vector<std::string> gates;
    for (const std::string& e : events) {
        if (e.rfind("Gate", 0) == 0 || e.rfind("Rider", 0) == 0) gates.push_back(e);
    }
    std::sort(gates.begin(), gates.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(gates, expected);
    // Later frames: no repeats, and the spawned colliders' own contacts as the reference says.
    for (int round = 0; round < 3; ++round) {
        for (eng::Collider* c : all) c->transform().translate(point(0.3f), eng::Space::World);
        events.clear();
        engine.frame();
        for (const std::string& e : events) EXPECT_TRUE(e.rfind("Gate", 0) != 0 && e.rfind("Rider", 0) != 0) << e;
    }
    checkQueries("after the hook's adds");
}

} // namespace
} // namespace physics_test
