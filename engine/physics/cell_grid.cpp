#include "engine/physics/cell_grid.h"

#include <algorithm>
#include <utility>

namespace eng {

CellGrid::CellGrid() { rebuildSlots(1024); }

namespace {
// Room for a typical crowd in each cell's list, so steady state settles at once.
constexpr std::size_t kCellRoom = 16;
} // namespace

std::uint32_t CellGrid::insert(CellCoord c, std::uint32_t item) {
    std::vector<std::uint32_t>& items = cells_[findOrAddCell(c)].items;
    if (items.empty()) ++occupied_;
    items.push_back(item);
    return std::uint32_t(items.size() - 1);
}

std::uint32_t CellGrid::removeAt(CellCoord c, std::uint32_t pos) {
    const std::uint32_t i = cellIndex(c);
    if (i == kNone || pos >= cells_[i].items.size()) return kNone;
    std::vector<std::uint32_t>& items = cells_[i].items;
    const std::uint32_t last = items.back();
    items.pop_back();
    if (items.empty()) --occupied_;
    if (pos == items.size()) return kNone;
    items[pos] = last;
    return last;
}

std::uint32_t CellGrid::position(CellCoord c, std::uint32_t item) const {
    const std::uint32_t i = cellIndex(c);
    if (i == kNone) return kNone;
    const std::vector<std::uint32_t>& items = cells_[i].items;
    const auto it = std::find(items.begin(), items.end(), item);
    return it == items.end() ? kNone : std::uint32_t(it - items.begin());
}

void CellGrid::clear() {
    for (std::size_t i = 0; i < used_; ++i) cells_[i].items.clear();
    used_ = 0;
    occupied_ = 0;
    rebuildSlots(slots_.size());
}

void CellGrid::renumber(const std::vector<std::uint32_t>& to) {
    for (std::size_t i = 0; i < used_; ++i) {
        for (std::uint32_t& item : cells_[i].items) item = to[item];
    }
}

std::uint32_t CellGrid::findOrAddCell(CellCoord c) {
    if (windowed_) {
        const std::uint32_t known = cellIndex(c);
        if (known != kNone) return known;
    }
    const std::uint64_t key = pack(c);
    std::size_t i = hash(key) & mask_;
    for (;; i = (i + 1) & mask_) {
        const Slot& s = slots_[i];
        if (s.key == key) return s.cell;
        if (s.key == kEmptyKey) break;
    }
    // Keep the load at most one half so probes stay short.
    if ((used_ + 1) * 2 > slots_.size()) {
        if (occupied_ * 2 <= used_) {
            sweepEmpty();
        } else {
            rebuildSlots(slots_.size() * 2);
        }
        return findOrAddCell(c);
    }
    const std::uint32_t index = std::uint32_t(used_++);
    if (used_ > cells_.size()) cells_.emplace_back().items.reserve(kCellRoom);
    Cell& cell = cells_[index];
    cell.key = key;
    cell.coord = c;
    cell.items.clear();
    slots_[i] = Slot{key, index};
    if (index == 0) {
        min_ = max_ = c;
    } else {
        min_ = CellCoord{std::min(min_.x, c.x), std::min(min_.y, c.y), std::min(min_.z, c.z)};
        max_ = CellCoord{std::max(max_.x, c.x), std::max(max_.y, c.y), std::max(max_.z, c.z)};
    }
    if (windowed_) {
        const std::size_t at = windowPos(c);
        if (at != kOutside) {
            window_[at] = index;
        } else {
            rebuildWindow();
        }
    }
    return index;
}

void CellGrid::rebuildWindow() {
    windowed_ = false;
    if (used_ == 0) {
        // Nothing to look up yet: an empty window finds nothing, and the first cell fits it.
        winSize_[0] = winSize_[1] = winSize_[2] = 0;
        windowed_ = true;
        return;
    }
    // Room to grow by a quarter of the box (at least two cells) each way, so a region that fills
    // up cell by cell rebuilds a few times, not at every new cell.
    const std::int64_t lo[3] = {min_.x, min_.y, min_.z};
    const std::int64_t hi[3] = {max_.x, max_.y, max_.z};
    std::int64_t from[3];
    std::int64_t size[3];
    std::int64_t volume = 1;
    for (int a = 0; a < 3; ++a) {
        const std::int64_t span = hi[a] - lo[a] + 1;
        const std::int64_t room = std::max<std::int64_t>(2, span / 4);
        from[a] = std::max<std::int64_t>(lo[a] - room, -kMaxCell);
        size[a] = std::min<std::int64_t>(hi[a] + room, kMaxCell) - from[a] + 1;
        volume *= size[a];
    }
    if (volume > std::int64_t(windowLimit())) return;
    window_.assign(std::size_t(volume), kNone);
    winMin_ = CellCoord{std::int32_t(from[0]), std::int32_t(from[1]), std::int32_t(from[2])};
    for (int a = 0; a < 3; ++a) winSize_[a] = std::uint32_t(size[a]);
    for (std::size_t c = 0; c < used_; ++c) window_[windowPos(cells_[c].coord)] = std::uint32_t(c);
    windowed_ = true;
}

// A few window entries per slot of the table at most (so a refit costs about what a sweep does):
// beyond that the box is mostly empty and the table serves better.
std::size_t CellGrid::windowLimit() const { return std::max<std::size_t>(std::size_t{1} << 14, slots_.size() * 8); }

void CellGrid::rebuildSlots(std::size_t slotCount) {
    slots_.assign(slotCount, Slot{kEmptyKey, 0});
    mask_ = slotCount - 1;
    // The table holds at most half its slots in cells (then it sweeps or doubles): every cell it
    // can hold is made now, with its list and the largest window, so a world streaming through
    // new cells allocates nothing until the table itself has to grow.
    if (cells_.size() < slotCount / 2) {
        cells_.reserve(slotCount / 2);
        while (cells_.size() < slotCount / 2) cells_.emplace_back().items.reserve(kCellRoom);
    }
    window_.reserve(windowLimit());
    for (std::size_t c = 0; c < used_; ++c) {
        std::size_t i = hash(cells_[c].key) & mask_;
        while (slots_[i].key != kEmptyKey) i = (i + 1) & mask_;
        slots_[i] = Slot{cells_[c].key, std::uint32_t(c)};
    }
    rebuildWindow();
}

void CellGrid::sweepEmpty() {
    // Swapping moves the empty lists behind used_ with their capacity, for later cells.
    std::size_t keep = 0;
    for (std::size_t c = 0; c < used_; ++c) {
        if (cells_[c].items.empty()) continue;
        if (c != keep) std::swap(cells_[c], cells_[keep]);
        ++keep;
    }
    used_ = keep;
    for (std::size_t c = 0; c < used_; ++c) {
        const CellCoord& p = cells_[c].coord;
        if (c == 0) {
            min_ = max_ = p;
        } else {
            min_ = CellCoord{std::min(min_.x, p.x), std::min(min_.y, p.y), std::min(min_.z, p.z)};
            max_ = CellCoord{std::max(max_.x, p.x), std::max(max_.y, p.y), std::max(max_.z, p.z)};
        }
    }
    rebuildSlots(slots_.size());
}

} // namespace eng
