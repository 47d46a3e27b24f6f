// The grid against a brute-force pass over the colliders' own exact tests, while colliders move,
// teleport, turn, resize, hide and come and go: a stale cell or a lost entry shows as a mismatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// Builds a random scene, changes it, and compares each physics query with a plain loop over the
// same colliders. The reference is only as complete as the list in all, so whatever adds or
// destroys a collider here must update that list too.
class BroadphaseTest : public PhysicsTest {
protected:
    // The fixed seed makes a build repeat the same sequence, so a reported round and query can be
    // reached again. An added or removed draw changes everything after it.
    std::mt19937 rng{1234};
    // Non-owning: the engine's objects hold the colliders, so an entry must go when its object is
    // destroyed.
    std::vector<eng::Collider*> all;
    // Half the width of the region the colliders are placed in.
    float spread = 40.0f;

    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    bool chance(float p) { return uniform(0.0f, 1.0f) < p; }
    Vec3 point(float extent) {
        return Vec3(uniform(-extent, extent), uniform(-extent, extent), uniform(-extent, extent));
    }

    void spawn() {
        // Names can repeat once entries have been erased from all. That does no harm, as only
        // "Slab" and "Dome" are looked up by name.
        eng::GameObject& o = engine.createObject("C" + std::to_string(all.size()));
        o.transform().setPosition(point(spread));
        o.transform().setEulerAngles(point(180.0f));
        o.transform().setLocalScale(Vec3(uniform(0.5f, 2.0f), uniform(0.5f, 2.0f), uniform(0.5f, 2.0f)));
        if (chance(0.5f)) {
            o.addComponent<eng::SphereCollider>().setRadius(uniform(0.1f, 2.0f));
        } else {
            o.addComponent<eng::BoxCollider>().setSize(
                Vec3(uniform(0.1f, 3.0f), uniform(0.1f, 3.0f), uniform(0.1f, 3.0f)));
        }
        // Asking for the base type returns whichever of the two shapes was added.
        all.push_back(o.getComponent<eng::Collider>());
    }

    void mutate(eng::Collider& c) {
        eng::Transform& t = c.transform();
        // One draw picks one change by cumulative limits: 40% nudge, 10% teleport, 10% turn, and
        // so on. A draw of 0.72 lands between 0.70 and 0.75 and toggles the object's active state;
        // from 0.85 up, 15% of calls change nothing.
        const float r = uniform(0.0f, 1.0f);
        if (r < 0.4f) {
            t.translate(point(1.0f), eng::Space::World);
        } else if (r < 0.5f) {
            t.setPosition(point(spread));
        } else if (r < 0.6f) {
            t.rotate(point(90.0f));
        } else if (r < 0.65f) {
            t.setLocalScale(Vec3(uniform(0.5f, 2.5f)));
        } else if (r < 0.7f) {
            c.setCenter(point(1.0f));
        } else if (r < 0.75f) {
            c.gameObject().setActive(!c.gameObject().activeSelf());
        } else if (r < 0.8f) {
            c.setEnabled(!c.enabled());
        } else if (r < 0.83f) {
            // Hang it under another collider's object, which then carries it along.
            eng::Collider& other = *all[std::size_t(uniform(0.0f, float(all.size()) - 0.01f))];
            // Hanging an object below its own descendant would close the parent chain into a loop,
            // so that pick is skipped.
            if (!other.transform().isChildOf(t)) t.setParent(&other.transform());
        } else if (r < 0.85f) {
            t.setParent(nullptr);
        }
    }

    std::vector<eng::Collider*> bruteOverlap(Vec3 c, float r) const {
        std::vector<eng::Collider*> out;
        for (eng::Collider* x : all) {
            if (x->isActiveAndEnabled() && x->overlapsSphere(c, r)) out.push_back(x);
        }
        // The lists are compared element by element, so the reference has to follow the order
        // overlapSphere reports, ascending id.
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->id() < b->id(); });
        return out;
    }
    std::vector<eng::Collider*> bruteRay(Vec3 o, Vec3 d, float maxDist) const {
        std::vector<std::pair<eng::RaycastHit, std::uint64_t>> hits;
        for (eng::Collider* x : all) {
            eng::RaycastHit h;
            if (x->isActiveAndEnabled() && x->raycast(o, d, maxDist, h)) hits.push_back({h, x->id()});
        }
        // Nearest first, with equal distances settled by id: two hits at 5.0 with ids 3 and 9 come
        // out as 3, 9. std::sort is not stable, so without the id the order of ties would be left
        // open.
        std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
            return a.first.distance < b.first.distance || (a.first.distance == b.first.distance && a.second < b.second);
        });
        std::vector<eng::Collider*> out;
        for (const auto& h : hits) out.push_back(h.first.collider);
        return out;
    }

    void churn() {
        for (int i = 0; i < 400; ++i) spawn();
        // Two colliders far larger than the cells.
        box("Slab", Vec3(0.0f), Vec3(200.0f, 1.0f, 200.0f), Vec3(0.0f, 20.0f, 10.0f));
        // The fixture's helpers do not fill this list, so the large colliders are added by hand;
        // otherwise the grid would report hits the reference never tests.
        all.push_back(engine.find("Slab")->getComponent<eng::Collider>());
        sphere("Dome", Vec3(0.0f, 80.0f, 0.0f), 60.0f);
        all.push_back(engine.find("Dome")->getComponent<eng::Collider>());

        for (int round = 0; round < 40; ++round) {
            for (eng::Collider* c : all) {
                // No frame runs between these changes and the queries below, so the queries
                // themselves must pick up pending changes.
                if (chance(0.3f)) mutate(*c);
            }
            for (int q = 0; q < 25; ++q) {
                const Vec3 c = point(spread * 1.25f);
                // About 10% of the radii are zero, 9% (0.9 times 0.1) are large, and the remaining
                // 81% lie between 0.1 and 5.
                const float r = chance(0.1f) ? 0.0f : (chance(0.1f) ? uniform(10.0f, 40.0f) : uniform(0.1f, 5.0f));
                const auto found = physics.overlapSphere(c, r);
                ASSERT_EQ(std::vector<eng::Collider*>(found.begin(), found.end()), bruteOverlap(c, r))
                    << "round " << round << " query " << q;
            }
            for (int q = 0; q < 15; ++q) {
                const Vec3 o = point(spread * 1.5f);
                // The direction is not normalised; the grid and the reference receive the same
                // vector.
                const Vec3 d = point(1.0f);
                const float maxDist = chance(0.5f) ? INFINITY : uniform(1.0f, 80.0f);
                const std::vector<eng::Collider*> expected = bruteRay(o, d, maxDist);
                std::vector<eng::Collider*> got;
                for (const eng::RaycastHit& h : physics.raycastAll(o, d, maxDist)) got.push_back(h.collider);
                ASSERT_EQ(got, expected) << "round " << round << " ray " << q;
                eng::RaycastHit hit;
                // The single-hit query must succeed exactly when the full list has entries, and
                // then return its nearest one.
                ASSERT_EQ(physics.raycast(o, d, hit, maxDist), !expected.empty());
                if (!expected.empty()) {
                    ASSERT_EQ(hit.collider, expected.front()) << "round " << round << " ray " << q;
                }
            }
            // Some leave for good, some arrive; freed slots get reused.
            for (int k = 0; k < 10; ++k) {
                // Truncation gives a valid index because the draw stays below the size: with 400
                // entries the limit is 399.99, so the highest index is 399.
                const std::size_t i = std::size_t(uniform(0.0f, float(all.size()) - 0.01f));
                if (all[i]->gameObject().name() == "Slab" || all[i]->gameObject().name() == "Dome") continue;
                // Children go down with a destroyed parent while all still points at their
                // colliders. Detaching child 0 shortens the child list each time, which ends the
                // loop.
                eng::Transform& t = all[i]->transform();
                while (t.childCount() > 0) t.child(0).setParent(nullptr); // keep the children alive
                engine.destroy(all[i]->gameObject());
                all.erase(all.begin() + std::ptrdiff_t(i));
            }
            engine.frame();
            // At most ten leave per round, fewer when a draw hits the slab or dome, so the count
            // never falls from one round to the next.
            for (int k = 0; k < 10; ++k) spawn();
        }
    }
};

TEST_F(BroadphaseTest, GridAgreesWithBruteForceWhileEverythingChanges) { churn(); }

// Crowded into a few cells, as a streaming world keeps them: the grid's dense lookups.
TEST_F(BroadphaseTest, GridAgreesWithBruteForceInACrowdedRegion) {
    // Must be set before churn(), whose spawns read it. A fifth of the default spread packs the
    // same number of colliders into 1/125 of the volume.
    spread = 8.0f;
    churn();
}

TEST_F(BroadphaseTest, CellSizeChangesKeepEveryColliderFindable) {
    for (int i = 0; i < 200; ++i) spawn();
    // The colliders stay put throughout, so a mismatch points at the change of cell size. The
    // sizes jump both ways, from 0.3 up to 16 and back down to 4.
    for (const float size : {1.0f, 0.3f, 16.0f, 4.0f}) {
        physics.setCellSize(size);
        for (int q = 0; q < 20; ++q) {
            const Vec3 c = point(45.0f);
            // At cell size 0.3 a radius of 8 spans about 53 cells per axis, while at 16 it spans
            // only one or two.
            const float r = uniform(0.5f, 8.0f);
            const auto found = physics.overlapSphere(c, r);
            ASSERT_EQ(std::vector<eng::Collider*>(found.begin(), found.end()), bruteOverlap(c, r)) << "cell " << size;
        }
    }
}

} // namespace
} // namespace physics_test
