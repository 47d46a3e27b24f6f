// The cell table against a plain map while items come and go, in a compact region (looked up
// through the dense window), one that keeps drifting (the window refits as it goes) and a sparse
// spread (the window gives way to the table): a stale window entry or a lost item shows as a
// mismatch in find() or forEachCell().
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "engine/physics/cell_grid.h"

namespace {

using eng::CellCoord;
using eng::CellGrid;

struct Layout {
    const char* name;
    std::int32_t spread; // coordinates in [-spread, spread] on each axis, around the drift
    std::int32_t drift;  // how far the region's centre moves along x every round
    bool windowedAtEnd;
};

class CellGridTest : public ::testing::TestWithParam<Layout> {};

TEST_P(CellGridTest, AgreesWithAMapWhileItemsComeAndGo) {
    const Layout layout = GetParam();
    std::mt19937 rng(99);
    const auto coord = [&](std::int32_t centre) {
        std::uniform_int_distribution<std::int32_t> d(-layout.spread, layout.spread);
        return CellCoord{centre + d(rng), d(rng), d(rng)};
    };
    const auto key = [](CellCoord c) { return std::make_tuple(c.x, c.y, c.z); };
    CellGrid grid;
    std::map<std::tuple<int, int, int>, std::vector<std::uint32_t>> expected;
    struct Placed {
        CellCoord at;
        std::uint32_t item;
    };
    std::vector<Placed> placed;
    std::uint32_t next = 0;
    std::int32_t centre = 0;
    for (int round = 0; round < 60; ++round) {
        centre += layout.drift;
        for (int i = 0; i < 40; ++i) {
            const CellCoord c = coord(centre);
            grid.insert(c, next);
            expected[key(c)].push_back(next);
            placed.push_back({c, next++});
        }
        // Remove about as many, oldest first, so the region left behind empties and gets swept.
        for (int i = 0; i < 36 && !placed.empty(); ++i) {
            const std::size_t k =
                std::uniform_int_distribution<std::size_t>(0, std::min<std::size_t>(placed.size(), 50) - 1)(rng);
            const Placed p = placed[k];
            placed.erase(placed.begin() + std::ptrdiff_t(k));
            const std::uint32_t pos = grid.position(p.at, p.item);
            ASSERT_NE(pos, CellGrid::kNone) << "round " << round;
            grid.removeAt(p.at, pos);
            auto& list = expected[key(p.at)];
            list.erase(std::find(list.begin(), list.end(), p.item));
        }
        std::size_t occupied = 0;
        for (auto& [k, list] : expected) {
            const CellCoord c{std::get<0>(k), std::get<1>(k), std::get<2>(k)};
            const std::vector<std::uint32_t>* got = grid.find(c);
            std::vector<std::uint32_t> have = got ? *got : std::vector<std::uint32_t>{};
            std::vector<std::uint32_t> want = list;
            std::sort(have.begin(), have.end());
            std::sort(want.begin(), want.end());
            ASSERT_EQ(have, want) << "round " << round;
            occupied += list.empty() ? 0 : 1;
        }
        ASSERT_EQ(grid.occupiedCells(), occupied);
        // A box over part of the region sees exactly the items placed in it.
        const CellCoord lo = coord(centre);
        const CellCoord hi{lo.x + 3, lo.y + 2, lo.z + 4};
        std::vector<std::uint32_t> seen;
        grid.forEachCell(lo, hi, [&](const std::vector<std::uint32_t>& items) {
            seen.insert(seen.end(), items.begin(), items.end());
        });
        std::vector<std::uint32_t> inBox;
        for (const Placed& p : placed) {
            if (p.at.x >= lo.x && p.at.x <= hi.x && p.at.y >= lo.y && p.at.y <= hi.y && p.at.z >= lo.z &&
                p.at.z <= hi.z)
                inBox.push_back(p.item);
        }
        std::sort(seen.begin(), seen.end());
        std::sort(inBox.begin(), inBox.end());
        ASSERT_EQ(seen, inBox) << "round " << round;
    }
    EXPECT_EQ(grid.windowed(), layout.windowedAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CellGridTest,
                         ::testing::Values(Layout{"Compact", 6, 0, true}, Layout{"Drifting", 4, 3, true},
                                           Layout{"Sparse", 3000, 0, false}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
