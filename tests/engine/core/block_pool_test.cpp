// Spawning and destroying objects must reach the heap only while the crowd grows: the pool takes
// back what objects, components and their lists free, and hands it out again.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/engine.h"
#include "tests/allocation_counting.h"

namespace {

using namespace eng;

TEST(BlockPool, BlocksOfEachSizeAreDistinctAlignedAndTakenBack) {
#if !defined(SKYVANE_COUNT_ALLOCATIONS)
    GTEST_SKIP() << "the pool hands blocks to the heap under AddressSanitizer";
#endif
    // Each class's edges: the step, its first size past, the last small class, the powers of two.
    for (std::size_t size : {1u, 16u, 17u, 511u, 512u, 513u, 4000u, 65536u}) {
        SCOPED_TRACE(size);
        auto* a = static_cast<unsigned char*>(blockpool::allocate(size));
        auto* b = static_cast<unsigned char*>(blockpool::allocate(size));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % alignof(std::max_align_t), 0u);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % alignof(std::max_align_t), 0u);
        EXPECT_TRUE(a + size <= b || b + size <= a) << "two live blocks overlap";
        a[0] = a[size - 1] = 1;
        b[0] = b[size - 1] = 2;
        EXPECT_EQ(a[0] + a[size - 1], 2);
        blockpool::deallocate(a, size);
        EXPECT_EQ(blockpool::allocate(size), a) << "a freed block goes back to its class";
        blockpool::deallocate(a, size);
        blockpool::deallocate(b, size);
    }
    // Past the largest class: the heap's, and freed there.
    void* big = blockpool::allocate(blockpool::kLargestBlock + 1);
    ASSERT_NE(big, nullptr);
    blockpool::deallocate(big, blockpool::kLargestBlock + 1);
}

TEST(BlockPool, TheFirstBlockOfEverySizeComesFromThePoolsOwnStart) {
#if !defined(SKYVANE_COUNT_ALLOCATIONS)
    GTEST_SKIP() << "the pool hands blocks to the heap under AddressSanitizer";
#endif
    // Once the pool exists, a size met for the first time late in a run (a rare effect's list)
    // still finds a chunk of its class waiting.
    blockpool::deallocate(blockpool::allocate(1), 1);
    std::vector<void*> taken;
    taken.reserve(64);
    gAllocations = 0;
    gCounting = true;
    for (std::size_t size = 16; size <= blockpool::kLargestBlock; size = size < 512 ? size + 16 : size * 2) {
        taken.push_back(blockpool::allocate(size));
    }
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    std::size_t i = 0;
    for (std::size_t size = 16; size <= blockpool::kLargestBlock; size = size < 512 ? size + 16 : size * 2) {
        blockpool::deallocate(taken[i++], size);
    }
}

struct Spark final : Component {
    std::vector<int, PoolAllocator<int>> trail;
    void update() override {
        trail.push_back(1);
        if (trail.size() > 3) engine().destroy(gameObject());
    }
};

TEST(BlockPool, SteadySpawningAllocatesNothingOnceTheCrowdHasPeaked) {
#if !defined(SKYVANE_COUNT_ALLOCATIONS)
    GTEST_SKIP() << "allocation counting is off under AddressSanitizer";
#endif
    Engine e;
    // A long name, two components, a child with one of its own: what a spawned effect carries.
    ObjectTemplate effect{"Effect", [](Engine& en) -> GameObject& {
                              GameObject& o = en.createObject("PickupGoldEffectWithALongName");
                              o.addComponent<Spark>();
                              o.addComponent<Spark>();
                              en.createObject("EffectChildWithALongName", &o.transform()).addComponent<Spark>();
                              return o;
                          }};
    auto spawnFrames = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            for (int k = 0; k < 1 + f % 3; ++k) e.instantiate(effect);
            e.frame();
        }
    };
    spawnFrames(300);
    gAllocations = 0;
    gCounting = true;
    spawnFrames(600);
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_GT(e.objectCount(), 0u);
}

} // namespace
