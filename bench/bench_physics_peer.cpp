// Sphere queries against the obstacle field's colliders, ours beside a Bullet collision world
// holding the same boxes: a static field (query cost alone) and a moving one (every box moves
// each frame, so the broadphase refresh is paid too).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/obstacle_field.h"

#if defined(SKYVANE_HAVE_BULLET)
#include <btBulletCollisionCommon.h>
#endif

namespace {

// A box centre, kept free of engine and Bullet types so that both worlds can be built from the
// same list.
struct Placement {
    float x, y, z;
};

// The fixed seed makes each call with the same n return the same boxes, so the two libraries are
// measured on one layout. Lane and depth come from one generator in turn, so changing the order of
// the draws changes the field.
std::vector<Placement> fieldPlacements(int n) {
    eng::Random r;
    r.initState(7);
    std::vector<Placement> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int lane = r.range(-2, 3);
        out.push_back({bench::laneX(lane), -5.0f, r.range(bench::kFieldNear, bench::kFieldFar)});
    }
    return out;
}

// Moves a box that has reached the near end forward by one field length, keeping its overshoot:
// near - 0.25 becomes far - 0.25, and exactly near becomes far. It wraps once, so a step must be
// shorter than the field.
float wrapZ(float z) { return z <= bench::kFieldNear ? z + (bench::kFieldFar - bench::kFieldNear) : z; }

// ---- Ours ------------------------------------------------------------------------------------

struct OurWorld {
    std::unique_ptr<eng::Engine> engine = eng::makeHeadlessEngine();
    // Borrowed pointers to transforms of objects the engine holds; they stay usable because this
    // benchmark destroys no box while the world is in use.
    std::vector<eng::Transform*> boxes;
    explicit OurWorld(const std::vector<Placement>& at) {
        for (const Placement& p : at) {
            eng::GameObject& o = engine->createObject("Box");
            o.addComponent<eng::BoxCollider>();
            o.transform().setPosition(eng::Vec3(p.x, p.y, p.z));
            boxes.push_back(&o.transform());
        }
    }
    // Runs two identical queries, as BulletWorld::query does, so a reported time covers a pair of
    // them. The probe sits at the boxes' height, y = -5, so x and z decide what it touches.
    std::size_t query() {
        auto& physics = engine->module<eng::Physics>();
        std::size_t n = physics.overlapSphere(eng::Vec3(0, -5, 0), 0.5f).size();
        n += physics.overlapSphere(eng::Vec3(0, -5, 0), 0.5f).size();
        return n;
    }
    void move(float dz) {
        for (eng::Transform* t : boxes) {
            eng::Vec3 p = t->position();
            p.z = wrapZ(p.z - dz);
            t->setPosition(p);
        }
    }
};

// The world is built before the loop and so is not timed. Summing the hits and passing the sum to
// DoNotOptimize keeps the query results in use.
void BM_OursStatic(benchmark::State& state) {
    OurWorld w(fieldPlacements(static_cast<int>(state.range(0))));
    std::size_t hits = 0;
    for (auto _ : state) hits += w.query();
    benchmark::DoNotOptimize(hits);
}

void BM_OursMoving(benchmark::State& state) {
    OurWorld w(fieldPlacements(static_cast<int>(state.range(0))));
    std::size_t hits = 0;
    for (auto _ : state) {
        // The move is inside the timed loop on purpose: the time includes writing all n positions
        // as well as the two queries.
        w.move(1.0f);
        hits += w.query();
    }
    benchmark::DoNotOptimize(hits);
}

// The argument is the number of boxes. Static times are reported in nanoseconds and moving ones in
// microseconds, so convert before comparing the two.
BENCHMARK(BM_OursStatic)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_OursMoving)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// ---- Bullet ----------------------------------------------------------------------------------

#if defined(SKYVANE_HAVE_BULLET)
struct CountHits : btCollisionWorld::ContactResultCallback {
    std::size_t hits = 0;
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        ++hits;
        return 0;
    }
};

// The members depend on their order: dispatcher takes the address of config, and world takes the
// addresses of dispatcher, broadphase and config, so those must be constructed before it.
struct BulletWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    // Bullet takes half extents, so this is a cube with sides of 1. All the boxes share this one
    // shape.
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape probeShape{0.5f};
    btCollisionObject probe;
    std::vector<std::unique_ptr<btCollisionObject>> boxes;

    explicit BulletWorld(const std::vector<Placement>& at) {
        for (const Placement& p : at) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&boxShape);
            btTransform t;
            t.setIdentity();
            t.setOrigin(btVector3(p.x, p.y, p.z));
            o->setWorldTransform(t);
            world.addCollisionObject(o.get());
            boxes.push_back(std::move(o));
        }
        // The probe is not added to the world; contactTest takes it as an outside object and tests
        // it against the boxes that were added.
        probe.setCollisionShape(&probeShape);
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(0, -5, 0));
        probe.setWorldTransform(t);
        world.updateAabbs();
    }
    std::size_t query() {
        CountHits a;
        world.contactTest(&probe, a);
        CountHits b;
        world.contactTest(&probe, b);
        return a.hits + b.hits;
    }
    void move(float dz) {
        for (auto& o : boxes) {
            // A reference into the object, so setOrigin below moves the box itself, while p is a
            // copy.
            btTransform& t = o->getWorldTransform();
            btVector3 p = t.getOrigin();
            p.setZ(wrapZ(p.z() - dz));
            t.setOrigin(p);
            // Writing the transform does not tell the broadphase. Without this call contactTest
            // would look for the box within its old bounds and could miss it.
            world.updateSingleAabb(o.get());
        }
    }
};

void BM_BulletStatic(benchmark::State& state) {
    BulletWorld w(fieldPlacements(static_cast<int>(state.range(0))));
    std::size_t hits = 0;
    for (auto _ : state) hits += w.query();
    benchmark::DoNotOptimize(hits);
}

void BM_BulletMoving(benchmark::State& state) {
    BulletWorld w(fieldPlacements(static_cast<int>(state.range(0))));
    std::size_t hits = 0;
    for (auto _ : state) {
        w.move(1.0f);
        hits += w.query();
    }
    benchmark::DoNotOptimize(hits);
}

// Same box counts and units as the benchmarks above, so rows pair up by argument. They are
// registered when SKYVANE_HAVE_BULLET is defined; otherwise the program runs ours alone.
BENCHMARK(BM_BulletStatic)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_BulletMoving)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
#endif

} // namespace

BENCHMARK_MAIN();
