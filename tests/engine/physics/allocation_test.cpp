// A world streaming through the grid (bodies entering new cells ahead, leaving old ones behind)
// must not reach the heap: every cell the table holds before it must grow is made with it.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/physics/cell_grid.h"
#include "tests/allocation_counting.h"

namespace {

using eng::CellCoord;
using eng::CellGrid;

TEST(CellGridAllocation, StreamingThroughNewCellsAllocatesNothing) {
#if !defined(SKYVANE_COUNT_ALLOCATIONS)
    GTEST_SKIP() << "allocation counting is off under AddressSanitizer";
#endif
    CellGrid grid;
    constexpr std::int32_t kBehind = 12;
    gAllocations = 0;
    gCounting = true;
    // Three lanes a cell, far more cells than the table holds at once: it sweeps the emptied ones.
    for (std::int32_t z = 0; z < 5000; ++z) {
        for (std::int32_t lane = 0; lane < 3; ++lane) grid.insert(CellCoord{lane, 0, z}, std::uint32_t(lane));
        if (z >= kBehind) {
            for (std::int32_t lane = 0; lane < 3; ++lane) grid.removeAt(CellCoord{lane, 0, z - kBehind}, 0);
        }
    }
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_EQ(grid.occupiedCells(), std::size_t(3 * kBehind));
    ASSERT_NE(grid.find(CellCoord{2, 0, 4999}), nullptr);
    EXPECT_EQ(grid.find(CellCoord{2, 0, 4999 - kBehind}), nullptr);
}

} // namespace
