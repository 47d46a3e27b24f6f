#include "engine/physics/physics.h"

// Index: each section starts at its "// ---- Name" line.
//   (top)                  grid helpers, construction and teardown
//   Registration           add and remove colliders, trigger flags, change notes
//   Refresh                the change list: moving changed colliders between cells, cell size
//   Candidate enumeration  box and ray walks over the hash grid
//   Sphere overlap         overlapSphere
//   Rays                   raycast, raycastAll
//   Trigger contacts       new trigger overlaps and their onTriggerEnter calls

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace eng {

namespace {

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool inside(const CellCoord& c, const CellCoord& lo, const CellCoord& hi) {
    return c.x >= lo.x && c.x <= hi.x && c.y >= lo.y && c.y <= hi.y && c.z >= lo.z && c.z <= hi.z;
}

std::int64_t cellCount(const CellCoord& lo, const CellCoord& hi) {
    if (hi.x < lo.x || hi.y < lo.y || hi.z < lo.z) return 0;
    return std::int64_t(hi.x - lo.x + 1) * std::int64_t(hi.y - lo.y + 1) * std::int64_t(hi.z - lo.z + 1);
}

// floor() for a value known to fit an int32, without the library call.
inline std::int32_t floorToInt(float f) {
    const std::int32_t i = std::int32_t(f);
    return i - (f < float(i) ? 1 : 0);
}

// floor() for a value within +-kMaxCell: shifted to positive in double, which holds the sum
// exactly, truncation is floor (fewer steps than floorToInt's correction).
inline std::int32_t floorInGrid(float f) {
    constexpr double kShift = double(std::int64_t{1} << 21);
    return std::int32_t(double(f) + kShift) - std::int32_t(kShift);
}

// The cell of a coordinate already divided by the cell size, clamped to the grid (NaN gives 0).
inline std::int32_t clampCell(float f) {
    const float lim = float(kMaxCell);
    return floorToInt(f > -lim ? (f < lim ? f : lim) : (f == f ? -lim : 0.0f));
}

std::string describe(const Collider& c) { return "Collider on '" + c.gameObject().name() + "'"; }

} // namespace

Physics::Physics(float cellSize) {
    if (!(cellSize > 0.0f) || !std::isfinite(cellSize)) {
        logWarning("Physics: cell size must be positive; using " + std::to_string(kDefaultCellSize));
        cellSize = kDefaultCellSize;
    }
    cellSize_ = cellSize;
    invCellSize_ = 1.0f / cellSize;
    reserve(kReservedColliders);
}

void Physics::reserve(std::size_t colliders) {
    // Slots run ahead of the live colliders by the holes compact() lets pile up (half as many).
    const std::size_t slots = colliders + colliders / 2 + 33;
    tracks_.reserve(slots);
    hot_.reserve(slots);
    bodies_.reserve(slots);
    stamps_.reserve(slots);
    listPos_.reserve(slots);
    crossing_.reserve(slots + 1);
    changed_.reserve(slots);
    contactChanged_.reserve(slots);
    renumbered_.reserve(slots);
    oversized_.reserve(colliders);
    triggers_.reserve(colliders);
    found_.reserve(colliders);
    results_.reserve(colliders);
    contacts_.reserve(colliders);
    previous_.reserve(colliders);
    entered_.reserve(colliders);
}

Physics::~Physics() {
    for (const Track& t : tracks_) {
        if (!t.collider) continue;
        t.collider->transform().removeWatcher(*t.collider);
        t.collider->physics_ = nullptr;
    }
}

// ---- Registration ----------------------------------------------------------------------------

void Physics::add(Collider& c) {
    if (holesDue()) compact();
    // Always the next slot at the end, never a freed one: slots then keep the order colliders
    // were added in, which is the order the engine moves them in, and a frame's moves walk the
    // hot data front to back instead of missing on every line.
    const std::uint32_t slot = std::uint32_t(tracks_.size());
    Transform& t = c.transform();
    tracks_.push_back(Track{&c, &t});
    hot_.emplace_back();
    bodies_.emplace_back().id = c.id();
    stamps_.push_back(0);
    listPos_.push_back(0);
    crossing_.resize(tracks_.size() + 1);
    // A slot sits on each change list at most once, so the lists never outgrow the slots:
    // sized here, in a frame that adds colliders, they never grow in a quiet one.
    changed_.reserve(tracks_.capacity());
    contactChanged_.reserve(tracks_.capacity());
    renumbered_.reserve(tracks_.capacity());
    c.physics_ = this;
    c.slot_ = slot;
    t.addWatcher(c);
    ++count_;
    // Placed by the next refresh, with the fields as they are then (callers usually set the
    // radius or size right after adding the component).
    noteChanged(slot, true);
}

// Once the holes are as many as half the colliders (and a few more, so a small scene never
// bothers): the pass costs O(slots), paid for by the removals that made the holes.
bool Physics::holesDue() const {
    const std::size_t holes = tracks_.size() - count_;
    return holes > 32 && holes * 2 > count_;
}

// Closes the holes, keeping the live slots in their order, and renumbers every holder of a slot.
// Only between queries: nothing holds a slot on the stack then.
void Physics::compact() {
    std::vector<std::uint32_t>& to = renumbered_;
    to.assign(tracks_.size(), kNoSlot);
    std::uint32_t next = 0;
    for (std::uint32_t s = 0; s < tracks_.size(); ++s) {
        if (!tracks_[s].collider) continue;
        to[s] = next;
        if (s != next) {
            tracks_[next] = tracks_[s];
            hot_[next] = hot_[s];
            bodies_[next] = bodies_[s];
            listPos_[next] = listPos_[s];
        }
        tracks_[next].collider->slot_ = next;
        ++next;
    }
    tracks_.resize(next);
    hot_.resize(next);
    bodies_.resize(next);
    listPos_.resize(next);
    stamps_.assign(next, 0);
    grid_.renumber(to);
    // Neither list holds a removed slot: removal takes it off both.
    for (std::uint32_t& s : oversized_) s = to[s];
    for (std::uint32_t& s : triggers_) s = to[s];
    // The change lists may: those entries are dropped, the rest keep their order.
    const auto renumberLive = [&to](std::uint32_t* begin, std::size_t n) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (to[begin[i]] != kNoSlot) begin[kept++] = to[begin[i]];
        }
        return kept;
    };
    changed_.resize(renumberLive(changed_.data(), changed_.size()));
    contactChanged_.resize(renumberLive(contactChanged_.data(), contactChanged_.size()));
    crossingCount_ = renumberLive(crossing_.data(), crossingCount_);
    crossing_.resize(next + 1);
    // A contact with a removed side keeps its ids, so that side entering again in the same frame
    // is no new contact, but its slot is gone: it can no longer stand.
    for (Contact& c : previous_) {
        c.firstSlot = to[c.firstSlot];
        c.secondSlot = to[c.secondSlot];
    }
}

void Physics::countChange(std::uint32_t slot) {
    std::uint16_t& mark = hot_[slot].changeMark;
    if (mark == changeEpoch_) return;
    mark = changeEpoch_;
    ++changesSinceRefresh_;
}

void Physics::noteContactChange(std::uint32_t slot) {
    if (!trackContacts_) return;
    std::uint8_t& f = hot_[slot].flags;
    if (f & kContactQueued) return;
    f |= kContactQueued;
    contactChanged_.push_back(slot);
}

void Physics::noteChanged(std::uint32_t slot, bool fieldsEdited) {
    countChange(slot);
    std::uint8_t& f = hot_[slot].flags;
    if (fieldsEdited) f |= kEdited;
    if (f & kQueued) return;
    f |= kQueued;
    changed_.push_back(slot);
}

namespace {
// The bounds' padding around a shape's extent, for a centre at `c`.
inline float boundsPad(const Vec3& c, float maxExtent) {
    const Vec3 ac = absVec(c);
    return 1e-5f * (std::max(ac.x, std::max(ac.y, ac.z)) + maxExtent) + 1e-6f;
}
} // namespace

WorldShape Physics::shapeOf(std::uint32_t slot) const {
    const Body& b = bodies_[slot];
    WorldShape s;
    s.kind = b.kind;
    s.center = hot_[slot].center;
    s.half = b.half;
    s.axes = b.axes;
    return s;
}

Aabb Physics::boundsOf(std::uint32_t slot) const {
    const Hot& h = hot_[slot];
    const Vec3 p = bodies_[slot].extent + boundsPad(h.center, h.maxExtent);
    return Aabb{h.center - p, h.center + p};
}

// Rounding is monotonic, so this is the largest component of the padded extent.
float Physics::reachOf(std::uint32_t slot) const {
    const Hot& h = hot_[slot];
    return h.maxExtent + boundsPad(h.center, h.maxExtent);
}

// The cube of half size reachOf around the centre: it holds the bounds, and takes only the hot
// data, so a query culls with it before it fetches a shape.
[[gnu::always_inline]] inline Aabb Physics::cullBox(std::uint32_t slot) const {
    const Hot& h = hot_[slot];
    const float e = h.maxExtent + boundsPad(h.center, h.maxExtent);
    return Aabb{h.center - e, h.center + e};
}

// A small collider whose centre left its cell: what place() would do, from the hot data alone.
void Physics::recell(std::uint32_t slot) {
    Hot& h = hot_[slot];
    const float reach = reachOf(slot);
    // Bounds within the grid's coordinates: tested on the centre +- reach, which contains them
    // (false for non-finite values too); place() sorts out the rest.
    const float lim = float(kMaxCell);
    const Vec3 fl = (h.center - reach) * invCellSize_;
    const Vec3 fh = (h.center + reach) * invCellSize_;
    if (reach <= 0.5f * cellSize_ && fl.x >= -lim && fl.y >= -lim && fl.z >= -lim && fh.x <= lim && fh.y <= lim &&
        fh.z <= lim) {
        looseReach_ = std::max(looseReach_, reach);
        const Vec3 c = h.center * invCellSize_;
        const CellCoord lo{floorToInt(c.x), floorToInt(c.y), floorToInt(c.z)};
        if (lo == h.lo) return;
        removeEntry(h.lo, slot, listPos_[slot]);
        h.lo = lo;
        listPos_[slot] = grid_.insert(lo, slot);
        return;
    }
    place(slot, reach);
}

// Inlined into its callers: a Vec3 handed over by value goes through the stack in pieces, and
// reading it back whole waits for those stores to retire.
[[gnu::always_inline]] inline void Physics::rebound(std::uint32_t slot, const Vec3& center) {
    Hot& h = hot_[slot];
    h.center = center;
    const float reach = h.maxExtent + boundsPad(center, h.maxExtent);
    if (h.placement == Placement::Cell && reach <= 0.5f * cellSize_) {
        looseReach_ = std::max(looseReach_, reach);
        // Most frames a small collider stays inside its cell. Which ones leave this frame is
        // anybody's guess, so this is written without a jump (a mispredicted one costs more than
        // the test): one that leaves joins crossing_ for the next refresh (NaN leaves too).
        const Vec3 d = center * invCellSize_ - Vec3(float(h.lo.x), float(h.lo.y), float(h.lo.z));
        const bool inside = (d.x >= 0.0f) & (d.x < 1.0f) & (d.y >= 0.0f) & (d.y < 1.0f) & (d.z >= 0.0f) & (d.z < 1.0f);
        const std::uint8_t f = h.flags;
        const bool join = !inside & !(f & kCrossing);
        crossing_[crossingCount_] = slot;
        crossingCount_ += join;
        h.flags = std::uint8_t(f | (join ? kCrossing : 0));
        return;
    }
    place(slot, reach);
}

void Physics::noteMoved(std::uint32_t slot, const Mat4& world, const Vec3& localCenter) {
    countChange(slot);
    // Queued: the next refresh re-reads the whole collider anyway. Otherwise its shape is
    // current (a registration or any other change queues it until a refresh has read it).
    if (hot_[slot].flags & kQueued) return;
    const Vec3 center = worldCenter(world, localCenter);
    rebound(slot, center);
    noteContactChange(slot);
}

void Physics::setTrigger(std::uint32_t slot, bool trigger) {
    Body& b = bodies_[slot];
    if (trigger == b.trigger) return;
    b.trigger = trigger;
    if (trigger) {
        trackContacts_ = true;
        b.triggerIndex = std::uint32_t(triggers_.size());
        triggers_.push_back(slot);
    } else {
        const std::uint32_t last = triggers_.back();
        triggers_[b.triggerIndex] = last;
        bodies_[last].triggerIndex = b.triggerIndex;
        triggers_.pop_back();
    }
}

void Physics::remove(Collider& c) {
    const std::uint32_t slot = c.slot_;
    if (slot >= tracks_.size() || tracks_[slot].collider != &c) {
        logError(describe(c) + " left a Physics module it was not registered with");
        c.physics_ = nullptr;
        return;
    }
    unplace(slot);
    setTrigger(slot, false);
    c.transform().removeWatcher(c);
    // A hole until the next compaction; the change lists skip it.
    tracks_[slot] = Track{};
    if (hot_[slot].changeMark == changeEpoch_) {
        // Counted as a change of a collider that is now gone.
        hot_[slot].changeMark = 0;
        --changesSinceRefresh_;
    }
    c.physics_ = nullptr;
    --count_;
}

// ---- Refresh ---------------------------------------------------------------------------------

void Physics::refreshPending() {
    refreshed_ = changesSinceRefresh_;
    changesSinceRefresh_ = 0;
    if (++changeEpoch_ == 0) {
        for (Hot& h : hot_) h.changeMark = 0;
        changeEpoch_ = 1;
    }
    // update() only reads transforms, so nothing joins the list while it is walked.
    for (const std::uint32_t slot : changed_) {
        std::uint8_t& f = hot_[slot].flags;
        const bool edited = (f & kEdited) != 0;
        f &= std::uint8_t(~(kQueued | kEdited));
        if (!tracks_[slot].collider) continue;
        update(slot, edited);
        noteContactChange(slot);
    }
    changed_.clear();
    // After the re-reads, which add to it too. A slot freed since it crossed stays empty.
    for (std::size_t i = 0; i < crossingCount_; ++i) {
        const std::uint32_t slot = crossing_[i];
        hot_[slot].flags &= std::uint8_t(~kCrossing);
        if (tracks_[slot].collider && hot_[slot].placement == Placement::Cell) recell(slot);
    }
    crossingCount_ = 0;
}

void Physics::update(std::uint32_t slot, bool fieldsEdited) {
    Collider& c = *tracks_[slot].collider;
    const Transform& t = *tracks_[slot].transform;
    Body& b = bodies_[slot];
    if (b.shaped && !fieldsEdited && t.turnVersion() == b.turnVersion) {
        // Same as the full shape would give, without rebuilding axes and extent.
        const Vec3 center = worldCenter(t, c.center());
        rebound(slot, center);
        return;
    }
    const WorldShape shape = c.worldShape();
    b.kind = shape.kind;
    b.half = shape.half;
    b.axes = shape.axes;
    b.extent = shapeExtent(shape);
    hot_[slot].maxExtent = std::max(b.extent.x, std::max(b.extent.y, b.extent.z));
    b.turnVersion = t.turnVersion();
    b.shaped = true;
    if (c.isTrigger() != b.trigger) setTrigger(slot, c.isTrigger());
    rebound(slot, shape.center);
}

inline CellCoord Physics::cellOf(const Vec3& p) const {
    return CellCoord{clampCell(p.x * invCellSize_), clampCell(p.y * invCellSize_), clampCell(p.z * invCellSize_)};
}

bool Physics::inGrid(Placement p) { return p == Placement::Cell || p == Placement::Cells; }

void Physics::removeEntry(CellCoord c, std::uint32_t slot, std::uint32_t pos) {
    if (pos == CellGrid::kNone) {
        logError("Physics: collider slot " + std::to_string(slot) + " missing from its cell");
        return;
    }
    const std::uint32_t moved = grid_.removeAt(c, pos);
    // Only Cell bodies read it, and a Cells body sets it before it could become one.
    if (moved != CellGrid::kNone) listPos_[moved] = pos;
}

// `reach`: how far the padded bounds extend from the shape's centre along any axis.
void Physics::place(std::uint32_t slot, float reach) {
    Hot& h = hot_[slot];
    Body& b = bodies_[slot];
    const Aabb bounds = boundsOf(slot);
    Placement want = Placement::Cells;
    CellCoord lo;
    CellCoord hi;
    if (!finite(bounds.min) || !finite(bounds.max)) {
        want = Placement::Invalid;
    } else {
        const Vec3 fl = bounds.min * invCellSize_;
        const Vec3 fh = bounds.max * invCellSize_;
        const float lim = float(kMaxCell);
        if (fl.x < -lim || fl.y < -lim || fl.z < -lim || fh.x > lim || fh.y > lim || fh.z > lim) {
            // Beyond the grid's coordinates: still found, just by every query.
            want = Placement::Oversized;
        } else {
            if (reach <= 0.5f * cellSize_) {
                // Small: one cell, by its centre. Queries widen by the largest such reach.
                const Vec3 c = h.center * invCellSize_;
                lo = hi = CellCoord{floorToInt(c.x), floorToInt(c.y), floorToInt(c.z)};
                want = Placement::Cell;
            } else {
                lo = CellCoord{floorToInt(fl.x), floorToInt(fl.y), floorToInt(fl.z)};
                hi = CellCoord{floorToInt(fh.x), floorToInt(fh.y), floorToInt(fh.z)};
                if (cellCount(lo, hi) > kOversizedCells) want = Placement::Oversized;
            }
        }
    }

    if (want == h.placement) {
        if (want == Placement::Cell) {
            looseReach_ = std::max(looseReach_, reach);
            if (lo == h.lo) return;
            removeEntry(h.lo, slot, listPos_[slot]);
            h.lo = lo; // hi is for Cells only
            listPos_[slot] = grid_.insert(lo, slot);
        } else if (want == Placement::Cells) {
            if (lo == h.lo && hi == b.hi) return;
            // Only the cells that differ between the old and the new range.
            for (std::int32_t z = h.lo.z; z <= b.hi.z; ++z)
                for (std::int32_t y = h.lo.y; y <= b.hi.y; ++y)
                    for (std::int32_t x = h.lo.x; x <= b.hi.x; ++x) {
                        const CellCoord c{x, y, z};
                        if (!inside(c, lo, hi)) removeEntry(c, slot, grid_.position(c, slot));
                    }
            for (std::int32_t z = lo.z; z <= hi.z; ++z)
                for (std::int32_t y = lo.y; y <= hi.y; ++y)
                    for (std::int32_t x = lo.x; x <= hi.x; ++x) {
                        const CellCoord c{x, y, z};
                        if (!inside(c, h.lo, b.hi)) grid_.insert(c, slot);
                    }
            h.lo = lo;
            b.hi = hi;
        }
        return;
    }

    if (want == Placement::Invalid) {
        logWarning(describe(*tracks_[slot].collider) +
                   " has a non-finite position, scale or size; queries skip it until that changes");
    }
    unplace(slot);
    h.placement = want;
    h.lo = lo;
    b.hi = hi;
    if (want == Placement::Cell) {
        listPos_[slot] = grid_.insert(lo, slot);
        looseReach_ = std::max(looseReach_, reach);
    } else if (want == Placement::Cells) {
        ++spanning_;
        for (std::int32_t z = lo.z; z <= hi.z; ++z)
            for (std::int32_t y = lo.y; y <= hi.y; ++y)
                for (std::int32_t x = lo.x; x <= hi.x; ++x) grid_.insert(CellCoord{x, y, z}, slot);
    } else if (want == Placement::Oversized) {
        listPos_[slot] = std::uint32_t(oversized_.size());
        oversized_.push_back(slot);
    }
}

void Physics::unplace(std::uint32_t slot) {
    Hot& h = hot_[slot];
    const Body& b = bodies_[slot];
    if (h.placement == Placement::Cell) {
        removeEntry(h.lo, slot, listPos_[slot]);
    } else if (h.placement == Placement::Cells) {
        --spanning_;
        for (std::int32_t z = h.lo.z; z <= b.hi.z; ++z)
            for (std::int32_t y = h.lo.y; y <= b.hi.y; ++y)
                for (std::int32_t x = h.lo.x; x <= b.hi.x; ++x) {
                    const CellCoord c{x, y, z};
                    removeEntry(c, slot, grid_.position(c, slot));
                }
    } else if (h.placement == Placement::Oversized) {
        const std::uint32_t last = oversized_.back();
        oversized_[listPos_[slot]] = last;
        listPos_[last] = listPos_[slot];
        oversized_.pop_back();
    }
    h.placement = Placement::Pending;
}

void Physics::setCellSize(float size) {
    if (!(size > 0.0f) || !std::isfinite(size)) {
        logWarning("Physics::setCellSize: the size must be positive; kept " + std::to_string(cellSize_));
        return;
    }
    for (std::uint32_t s = 0; s < tracks_.size(); ++s) {
        if (!tracks_[s].collider) continue;
        unplace(s);
        noteChanged(s, false);
    }
    grid_.clear();
    looseReach_ = 0.0f;
    cellSize_ = size;
    invCellSize_ = 1.0f / size;
}

std::uint32_t Physics::nextStamp() {
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        stamp_ = 1;
    }
    return stamp_;
}

// Marked for destruction this frame, itself or through a parent (children are flagged only when
// the frame ends).
bool Physics::skipped(std::uint32_t slot) const {
    for (const Transform* t = tracks_[slot].transform; t; t = t->parent()) {
        if (t->gameObject().destroyed()) return true;
    }
    return false;
}

// ---- Candidate enumeration -------------------------------------------------------------------

template <class F>
void Physics::forEachCandidate(const Aabb& box, F&& visit) {
    if (spanning_ == 0) {
        // Every collider sits in one list at most: nothing to tell apart.
        walkCandidates(box, visit);
        return;
    }
    const std::uint32_t stamp = nextStamp();
    walkCandidates(box, [&](std::uint32_t s) __attribute__((always_inline)) {
        if (stamps_[s] == stamp) return;
        stamps_[s] = stamp;
        visit(s);
    });
}

template <class F>
void Physics::walkCandidates(const Aabb& box, F&& visit) {
    if (grid_.hasBounds()) {
        // Widened so that small colliders, binned by their centres, are reached.
        const Vec3 fl = (box.min - looseReach_) * invCellSize_;
        const Vec3 fh = (box.max + looseReach_) * invCellSize_;
        const float lim = float(kMaxCell);
        CellCoord lo;
        CellCoord hi;
        if (fl.x > -lim && fl.y > -lim && fl.z > -lim && fh.x < lim && fh.y < lim && fh.z < lim) {
            // Within the grid's coordinates (the usual case): no clamping.
            lo = CellCoord{floorInGrid(fl.x), floorInGrid(fl.y), floorInGrid(fl.z)};
            hi = CellCoord{floorInGrid(fh.x), floorInGrid(fh.y), floorInGrid(fh.z)};
        } else {
            lo = cellOf(box.min - looseReach_);
            hi = cellOf(box.max + looseReach_);
        }
        const CellCoord gmin = grid_.boundsMin();
        const CellCoord gmax = grid_.boundsMax();
        lo = CellCoord{std::max(lo.x, gmin.x), std::max(lo.y, gmin.y), std::max(lo.z, gmin.z)};
        hi = CellCoord{std::min(hi.x, gmax.x), std::min(hi.y, gmax.y), std::min(hi.z, gmax.z)};
        const std::int64_t cells = cellCount(lo, hi);
        if (cells > std::int64_t(count_)) {
            for (std::uint32_t s = 0; s < bodies_.size(); ++s) {
                if (tracks_[s].collider && inGrid(hot_[s].placement)) visit(s);
            }
        } else if (cells > 0) {
            grid_.forEachCell(lo, hi, [&](const std::vector<std::uint32_t>& items) __attribute__((always_inline)) {
                for (const std::uint32_t s : items) visit(s);
            });
        }
    }
    for (const std::uint32_t s : oversized_) visit(s);
}

// Walks the grid cells the ray crosses, in order, handing the colliders of each to visit(items);
// after each cell, goOn(tExit) says whether to continue past the ray distance tExit where it
// leaves that cell. Small colliders reach at most half a cell out of their own cell, so beside
// each crossed cell its neighbours are visited too; any collider not yet visited is crossed no
// earlier than tExit. False when the walk gives up after looking up about as many cells as there
// are colliders: the caller then finishes with a linear pass (what was visited stays visited).
template <class V, class G>
bool Physics::walkRay(const Ray& ray, V&& visit, G&& goOn) {
    if (!grid_.hasBounds()) return true;
    const std::int32_t reach = looseReach_ > 0.0f ? 1 : 0;
    const CellCoord bmin = grid_.boundsMin();
    const CellCoord bmax = grid_.boundsMax();
    const std::int32_t lo[3] = {bmin.x - reach, bmin.y - reach, bmin.z - reach};
    const std::int32_t hi[3] = {bmax.x + reach, bmax.y + reach, bmax.z + reach};
    const Aabb region{Vec3(float(lo[0]), float(lo[1]), float(lo[2])) * cellSize_,
                      Vec3(float(hi[0] + 1), float(hi[1] + 1), float(hi[2] + 1)) * cellSize_};
    float tStart = 0.0f;
    if (!aabbRayEnter(region, ray.origin, ray.invDir, ray.maxDistance, tStart)) return true;
    // Where the ray leaves the region (or its length ends).
    float tEnd = ray.maxDistance;
    for (int i = 0; i < 3; ++i) {
        if (std::isinf(ray.invDir[i])) continue;
        const float a = (region.min[i] - ray.origin[i]) * ray.invDir[i];
        const float b = (region.max[i] - ray.origin[i]) * ray.invDir[i];
        tEnd = std::min(tEnd, std::max(a, b));
    }
    std::size_t lookups = 0;
    const std::size_t budget = count_ + 27;

    const CellCoord start = cellOf(ray.origin + ray.dir * tStart);
    std::int32_t cell[3] = {std::clamp(start.x, lo[0], hi[0]), std::clamp(start.y, lo[1], hi[1]),
                            std::clamp(start.z, lo[2], hi[2])};
    std::int32_t step[3];
    float tNext[3];
    float tDelta[3];
    for (int i = 0; i < 3; ++i) {
        const float d = ray.dir[i];
        if (d > 0.0f) {
            step[i] = 1;
            tNext[i] = (float(cell[i] + 1) * cellSize_ - ray.origin[i]) * ray.invDir[i];
            tDelta[i] = cellSize_ * ray.invDir[i];
        } else if (d < 0.0f) {
            step[i] = -1;
            tNext[i] = (float(cell[i]) * cellSize_ - ray.origin[i]) * ray.invDir[i];
            tDelta[i] = -cellSize_ * ray.invDir[i];
        } else {
            step[i] = 0;
            tNext[i] = INFINITY;
            tDelta[i] = INFINITY;
        }
    }
    const auto visitBlock = [&](const std::int32_t (&from)[3], const std::int32_t (&to)[3]) {
        lookups += std::size_t(to[0] - from[0] + 1) * std::size_t(to[1] - from[1] + 1) * std::size_t(to[2] - from[2] + 1);
        for (std::int32_t z = from[2]; z <= to[2]; ++z)
            for (std::int32_t y = from[1]; y <= to[1]; ++y)
                for (std::int32_t x = from[0]; x <= to[0]; ++x) {
                    if (const std::vector<std::uint32_t>* items = grid_.find(CellCoord{x, y, z})) visit(*items);
                }
    };
    {
        const std::int32_t from[3] = {cell[0] - reach, cell[1] - reach, cell[2] - reach};
        const std::int32_t to[3] = {cell[0] + reach, cell[1] + reach, cell[2] + reach};
        visitBlock(from, to);
    }
    for (;;) {
        const int axis = tNext[0] < tNext[1] ? (tNext[0] < tNext[2] ? 0 : 2) : (tNext[1] < tNext[2] ? 1 : 2);
        const float tExit = tNext[axis];
        if (!goOn(tExit) || tExit > tEnd) return true;
        if (lookups > budget) return false;
        cell[axis] += step[axis];
        if (cell[axis] < lo[axis] || cell[axis] > hi[axis]) return true;
        tNext[axis] += tDelta[axis];
        // The neighbours that the new cell brings: one 3x3 slab ahead (or just the cell).
        std::int32_t from[3] = {cell[0] - reach, cell[1] - reach, cell[2] - reach};
        std::int32_t to[3] = {cell[0] + reach, cell[1] + reach, cell[2] + reach};
        from[axis] = to[axis] = cell[axis] + step[axis] * reach;
        visitBlock(from, to);
    }
}

// ---- Sphere overlap --------------------------------------------------------------------------

void Physics::collectSphere(Vec3 center, float radius, std::size_t maxResults) {
    found_.clear();
    candidates_ = 0;
    // x - x is zero for a finite x and NaN otherwise: one test for all four, as queries come
    // by the thousand.
    const float nonFinite = (center.x - center.x) + (center.y - center.y) + (center.z - center.z) + (radius - radius);
    if (!(nonFinite == 0.0f) || !(radius >= 0.0f)) {
        logWarning("Physics::overlapSphere: centre and radius must be finite and the radius not negative");
        return;
    }
    refresh();
    if (count_ == 0) return;
    const Aabb box{center - radius, center + radius};
    // Culled with a cube a little looser than cullBox, whose padding comes from the query: a
    // collider that cube could accept has its centre at most the sphere and its own reach farther
    // out than the query's, which bounds its padding. One multiply-add per candidate instead of
    // the padding's chain from its centre.
    const Vec3 ac = absVec(center);
    const float padBase = 2e-5f * (std::max(ac.x, std::max(ac.y, ac.z)) + radius) + 2e-6f;
    const float r2 = radius * radius;
    forEachCandidate(box, [&](std::uint32_t s) __attribute__((always_inline)) {
        ++candidates_;
        const Hot& h = hot_[s];
        const float e = h.maxExtent * (1.0f + 4e-5f) + padBase;
        const Vec3 d = glm::max(absVec(center - h.center) - e, Vec3(0.0f));
        if (glm::dot(d, d) > r2) return;
        if (!shapeOverlapsSphere(shapeOf(s), center, radius)) return;
        if (skipped(s)) return;
        found_.push_back(s);
    });
    if (found_.size() > 1) {
        std::sort(found_.begin(), found_.end(),
                  [this](std::uint32_t a, std::uint32_t b) { return bodies_[a].id < bodies_[b].id; });
    }
    if (found_.size() > maxResults) found_.resize(maxResults);
}

std::span<Collider* const> Physics::overlapSphere(Vec3 center, float radius, std::size_t maxResults) {
    collectSphere(center, radius, maxResults);
    results_.resize(found_.size());
    for (std::size_t i = 0; i < found_.size(); ++i) results_[i] = tracks_[found_[i]].collider;
    return results_;
}

void Physics::overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, std::size_t maxResults) {
    collectSphere(center, radius, maxResults);
    out.clear();
    for (const std::uint32_t s : found_) out.push_back(tracks_[s].collider);
}

// ---- Rays ------------------------------------------------------------------------------------

bool Physics::prepareRay(Vec3 origin, Vec3 dir, float maxDistance, Ray& ray, const char* what) const {
    const float len = glm::length(dir);
    if (!finite(origin) || !(len > 0.0f) || !std::isfinite(len) || std::isnan(maxDistance)) {
        logWarning(std::string("Physics::") + what +
                   ": the origin must be finite, the direction finite and not zero, the distance a number");
        return false;
    }
    if (maxDistance < 0.0f) {
        logWarning(std::string("Physics::") + what + ": negative maximum distance");
        return false;
    }
    ray.origin = origin;
    ray.dir = dir / len;
    ray.invDir = Vec3(1.0f) / ray.dir;
    ray.maxDistance = maxDistance;
    return true;
}

bool Physics::rayTest(std::uint32_t slot, const Ray& ray, float limit, RaycastHit& out) const {
    float tEnter = 0.0f;
    if (!aabbRayEnter(cullBox(slot), ray.origin, ray.invDir, limit, tEnter)) return false;
    if (!shapeRaycast(shapeOf(slot), ray.origin, ray.dir, limit, out.point, out.normal, out.distance)) return false;
    if (skipped(slot)) return false;
    out.collider = tracks_[slot].collider;
    return true;
}

bool Physics::raycast(Vec3 origin, Vec3 dir, RaycastHit& hit, float maxDistance) {
    hit = RaycastHit{};
    candidates_ = 0;
    Ray ray;
    if (!prepareRay(origin, dir, maxDistance, ray, "raycast")) return false;
    refresh();
    if (count_ == 0) return false;

    const std::uint32_t stamp = nextStamp();
    bool found = false;
    std::uint64_t bestId = 0;
    RaycastHit candidate;
    auto test = [&](std::uint32_t s) {
        if (stamps_[s] == stamp) return;
        stamps_[s] = stamp;
        ++candidates_;
        const float limit = found ? hit.distance : ray.maxDistance;
        if (!rayTest(s, ray, limit, candidate)) return;
        const std::uint64_t id = bodies_[s].id;
        if (!found || candidate.distance < hit.distance || (candidate.distance == hit.distance && id < bestId)) {
            hit = candidate;
            bestId = id;
            found = true;
        }
    };
    for (const std::uint32_t s : oversized_) test(s);
    const bool walked = walkRay(
        ray, [&](const std::vector<std::uint32_t>& items) { for (const std::uint32_t s : items) test(s); },
        [&](float tExit) { return !(found && hit.distance < tExit); });
    if (!walked) {
        for (std::uint32_t s = 0; s < bodies_.size(); ++s) {
            if (tracks_[s].collider && inGrid(hot_[s].placement)) test(s);
        }
    }
    return found;
}

std::span<const RaycastHit> Physics::raycastAll(Vec3 origin, Vec3 dir, float maxDistance) {
    hits_.clear();
    sortedHits_.clear();
    candidates_ = 0;
    Ray ray;
    if (!prepareRay(origin, dir, maxDistance, ray, "raycastAll")) return hits_;
    refresh();
    if (count_ == 0) return hits_;

    const std::uint32_t stamp = nextStamp();
    RaycastHit candidate;
    auto test = [&](std::uint32_t s) {
        if (stamps_[s] == stamp) return;
        stamps_[s] = stamp;
        ++candidates_;
        if (rayTest(s, ray, ray.maxDistance, candidate)) sortedHits_.push_back(SortedHit{candidate, bodies_[s].id});
    };
    for (const std::uint32_t s : oversized_) test(s);
    const bool walked = walkRay(
        ray, [&](const std::vector<std::uint32_t>& items) { for (const std::uint32_t s : items) test(s); },
        [](float) { return true; });
    if (!walked) {
        for (std::uint32_t s = 0; s < bodies_.size(); ++s) {
            if (tracks_[s].collider && inGrid(hot_[s].placement)) test(s);
        }
    }
    std::sort(sortedHits_.begin(), sortedHits_.end(), [](const SortedHit& a, const SortedHit& b) {
        return a.hit.distance < b.hit.distance || (a.hit.distance == b.hit.distance && a.id < b.id);
    });
    for (const SortedHit& h : sortedHits_) hits_.push_back(h.hit);
    return hits_;
}

// ---- Trigger contacts ------------------------------------------------------------------------

void Physics::collectContacts(std::uint32_t s) {
    const Body& a = bodies_[s];
    const Placement placement = hot_[s].placement;
    if (!inGrid(placement) && placement != Placement::Oversized) return;
    const Aabb aBounds = cullBox(s);
    const WorldShape aShape = shapeOf(s);
    if (skipped(s)) return;
    forEachCandidate(aBounds, [&](std::uint32_t o) {
        if (o == s) return;
        const Body& b = bodies_[o];
        if (!a.trigger && !b.trigger) return;
        if (!aabbOverlaps(aBounds, cullBox(o)) || !shapeOverlapsShape(aShape, shapeOf(o))) return;
        if (skipped(o)) return;
        if (a.id < b.id) {
            contacts_.push_back(Contact{a.id, b.id, tracks_[s].collider, tracks_[o].collider, s, o});
        } else {
            contacts_.push_back(Contact{b.id, a.id, tracks_[o].collider, tracks_[s].collider, o, s});
        }
    });
}

bool Physics::contactStands(const Contact& c) const {
    const auto stands = [this](std::uint32_t slot, std::uint64_t id) {
        return slot < tracks_.size() && tracks_[slot].collider && bodies_[slot].id == id && !(hot_[slot].flags & kContactQueued);
    };
    return stands(c.firstSlot, c.lo) && stands(c.secondSlot, c.hi);
}

void Physics::triggerStage(Engine&) {
    refresh();
    contacts_.clear();
    if (contactChanged_.size() < triggers_.size()) {
        // Few changes: keep the pairs neither side of which changed (or left), and look again
        // around what changed. A removed collider's slot no longer holds its id.
        for (const Contact& c : previous_) {
            if (contactStands(c)) contacts_.push_back(c);
        }
        for (const std::uint32_t s : contactChanged_) {
            if (tracks_[s].collider) collectContacts(s);
        }
    } else {
        for (const std::uint32_t s : triggers_) collectContacts(s);
    }
    for (const std::uint32_t s : contactChanged_) hot_[s].flags &= std::uint8_t(~kContactQueued);
    contactChanged_.clear();
    // With no trigger left there is no contact to carry over, nor one to start until a collider
    // becomes a trigger (which turns this on again before it is noted).
    trackContacts_ = !triggers_.empty();
    const auto byIds = [](const Contact& x, const Contact& y) { return x.lo < y.lo || (x.lo == y.lo && x.hi < y.hi); };
    const auto sameIds = [](const Contact& x, const Contact& y) { return x.lo == y.lo && x.hi == y.hi; };
    std::sort(contacts_.begin(), contacts_.end(), byIds);
    contacts_.erase(std::unique(contacts_.begin(), contacts_.end(), sameIds), contacts_.end());

    entered_.clear();
    std::size_t p = 0;
    for (const Contact& c : contacts_) {
        while (p < previous_.size() && byIds(previous_[p], c)) ++p;
        if (p < previous_.size() && sameIds(previous_[p], c)) continue;
        entered_.push_back(c);
    }
    std::swap(contacts_, previous_);

    // Hooks may hide, show or create colliders; the contact lists above are not touched again.
    for (const Contact& c : entered_) {
        notify(*c.first, *c.second);
        notify(*c.second, *c.first);
    }
}

void Physics::notify(Collider& self, Collider& other) {
    const auto& components = self.gameObject().components();
    // By index: a hook may add components to this object.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!self.registered() || !other.registered()) return;
        Component& comp = *components[i];
        if (comp.wantsTriggerEvents() && comp.isActiveAndEnabled()) comp.onTriggerEnter(other);
    }
}

void Physics::sceneUnloading(Engine&) { previous_.clear(); }

} // namespace eng
