#pragma once
// The cells of the physics broadphase: an open-addressing table from cell coordinates to the list
// of bodies binned in the cell. Cells are never erased one by one; an emptied cell keeps its list
// (and its capacity) so the next body that enters it allocates nothing; every cell the table can
// hold before it must grow is made with it. When the table fills up
// with empties they are swept out in one pass, again keeping their lists for reuse.
// While the box around every cell is small (a world that streams through one region), a dense
// window over it maps coordinates to cells directly: a lookup is one index and no hashing, and
// a coordinate outside the window has no cell. The table stays up to date beside it.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

struct CellCoord {
    std::int32_t x = 0, y = 0, z = 0;
    bool operator==(const CellCoord&) const = default;
};

// Coordinates must stay within +-kMaxCell so they pack into one 63-bit key.
inline constexpr std::int32_t kMaxCell = (1 << 20) - 1;

class CellGrid {
public:
    CellGrid();

    static constexpr std::uint32_t kNone = ~std::uint32_t{0};

    // Appends `item` to the cell's list; returns its position there.
    std::uint32_t insert(CellCoord c, std::uint32_t item);
    // Removes the entry at `pos` by moving the last entry into it; returns the item that now sits
    // at `pos`, or kNone when the removed entry was the last. Callers that track positions fix
    // up the moved item.
    std::uint32_t removeAt(CellCoord c, std::uint32_t pos);
    // Position of `item` in the cell (a linear search), or kNone.
    std::uint32_t position(CellCoord c, std::uint32_t item) const;
    // The items of the cell, or null when the cell holds none.
    const std::vector<std::uint32_t>* find(CellCoord c) const {
        const std::uint32_t i = cellIndex(c);
        if (i == kNone || cells_[i].items.empty()) return nullptr;
        return &cells_[i].items;
    }
    // Calls visit(items) with the items of every cell in the box [lo, hi] that has a list (it
    // may be empty), cells in z, y, x order.
    template <class F>
    void forEachCell(CellCoord lo, CellCoord hi, F&& visit) const {
        if (!windowed_) {
            for (std::int32_t z = lo.z; z <= hi.z; ++z)
                for (std::int32_t y = lo.y; y <= hi.y; ++y)
                    for (std::int32_t x = lo.x; x <= hi.x; ++x) {
                        const std::uint32_t i = tableIndex(CellCoord{x, y, z});
                        if (i != kNone) visit(cells_[i].items);
                    }
            return;
        }
        // Row by row through the window, clipped to it: no cell lies outside. Coordinates are
        // within +-kMaxCell, so the differences fit.
        const std::int32_t x0 = std::max(lo.x, winMin_.x) - winMin_.x;
        const std::int32_t x1 = std::min(hi.x - winMin_.x, std::int32_t(winSize_[0]) - 1);
        const std::int32_t y0 = std::max(lo.y, winMin_.y) - winMin_.y;
        const std::int32_t y1 = std::min(hi.y - winMin_.y, std::int32_t(winSize_[1]) - 1);
        const std::int32_t z0 = std::max(lo.z, winMin_.z) - winMin_.z;
        const std::int32_t z1 = std::min(hi.z - winMin_.z, std::int32_t(winSize_[2]) - 1);
        if (x0 > x1 || y0 > y1 || z0 > z1) return;
        const std::size_t rowStep = winSize_[0];
        const std::size_t planeStep = rowStep * winSize_[1];
        const std::uint32_t* plane = window_.data() + std::size_t(z0) * planeStep + std::size_t(y0) * rowStep;
        for (std::int32_t z = z0; z <= z1; ++z, plane += planeStep) {
            const std::uint32_t* row = plane;
            for (std::int32_t y = y0; y <= y1; ++y, row += rowStep) {
                for (const std::uint32_t *p = row + x0, *end = row + x1; p <= end; ++p) {
                    if (*p != kNone) visit(cells_[*p].items);
                }
            }
        }
    }
    void clear();
    // Renames every item: item i becomes to[i]. Positions in the lists stay as they are.
    void renumber(const std::vector<std::uint32_t>& to);

    // Lookups go through the dense window (else through the table).
    bool windowed() const { return windowed_; }
    // Number of cells that hold at least one item.
    std::size_t occupiedCells() const { return occupied_; }
    // Bounds of every cell created since the last sweep: no item lies outside them.
    bool hasBounds() const { return used_ > 0; }
    CellCoord boundsMin() const { return min_; }
    CellCoord boundsMax() const { return max_; }

private:
    struct Slot {
        std::uint64_t key;
        std::uint32_t cell;
    };
    struct Cell {
        std::uint64_t key = 0;
        CellCoord coord;
        std::vector<std::uint32_t> items;
    };
    static constexpr std::uint64_t kEmptyKey = ~std::uint64_t{0};

    static std::uint64_t pack(CellCoord c) {
        constexpr std::uint64_t kBias = std::uint64_t{1} << 20;
        constexpr std::uint64_t kMask = (std::uint64_t{1} << 21) - 1;
        return ((std::uint64_t(std::int64_t(c.x) + kBias) & kMask) << 42) |
               ((std::uint64_t(std::int64_t(c.y) + kBias) & kMask) << 21) |
               (std::uint64_t(std::int64_t(c.z) + kBias) & kMask);
    }
    static std::size_t hash(std::uint64_t k) {
        k ^= k >> 31;
        k *= 0x9E3779B97F4A7C15ull;
        k ^= k >> 29;
        return std::size_t(k);
    }
    std::uint32_t cellIndex(CellCoord c) const {
        if (windowed_) {
            const std::size_t at = windowPos(c);
            return at == kOutside ? kNone : window_[at];
        }
        return tableIndex(c);
    }
    static constexpr std::size_t kOutside = ~std::size_t{0};
    std::size_t windowPos(CellCoord c) const {
        // Unsigned, so a coordinate below the window wraps to a large one and fails too.
        const std::uint32_t dx = std::uint32_t(c.x - winMin_.x);
        const std::uint32_t dy = std::uint32_t(c.y - winMin_.y);
        const std::uint32_t dz = std::uint32_t(c.z - winMin_.z);
        if (dx >= winSize_[0] || dy >= winSize_[1] || dz >= winSize_[2]) return kOutside;
        return (std::size_t(dz) * winSize_[1] + dy) * winSize_[0] + dx;
    }
    std::uint32_t tableIndex(CellCoord c) const {
        const std::uint64_t key = pack(c);
        for (std::size_t i = hash(key) & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.key == key) return s.cell;
            if (s.key == kEmptyKey) return kNone;
        }
    }
    std::uint32_t findOrAddCell(CellCoord c);
    void rebuildSlots(std::size_t slotCount);
    void sweepEmpty();
    // Fits the window to the cells' bounds with room to grow, or turns it off when that box
    // would be too large for the cells it holds.
    void rebuildWindow();
    std::size_t windowLimit() const;

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    // cells_[0, used_) are in the table; the rest are spare lists kept for their capacity.
    std::vector<Cell> cells_;
    std::size_t used_ = 0;
    std::size_t occupied_ = 0;
    CellCoord min_;
    CellCoord max_;

    bool windowed_ = false;
    CellCoord winMin_;
    std::uint32_t winSize_[3] = {0, 0, 0};
    // Cell index per coordinate of the window, x fastest; kNone where there is no cell.
    std::vector<std::uint32_t> window_;
};

} // namespace eng
