#pragma once
// Physics queries over colliders: sphere overlaps, rays and trigger contacts.
//
// Broadphase cost model
//   A uniform hash grid (cells of cellSize, 4 units by default; an open-addressing table keyed by
//   cell coordinates, with a dense window over the occupied box while that is small). A collider no wider than a cell sits in the one cell of its centre; queries
//   widen by the largest such half size (at most half a cell), and rays also look at the cells
//   beside the ones they cross. A wider collider sits in every cell its bounds cover, and one
//   spanning more than kOversizedCells cells goes to a list that every query checks.
//   A plain move of a collider's transform (its position alone, the matrix already up to date) is
//   applied at once, while that transform is still in cache: the shape keeps its axes and just
//   shifts. Anything else is applied lazily, once before the next query, by walking the change
//   list: a collider joins it when its transform (or an ancestor) turns, scales or re-parents,
//   when a setter edits its fields, or when it is registered. The grid is touched only when a
//   centre crosses into another cell: two O(1) list edits (a unit box moving half a unit per
//   frame does so every eighth frame). Cell lists keep their capacity, so steady state
//   allocates nothing.
//   So a frame costs O(moved) bounds updates; a sphere query costs the few cells around it and the
//   colliders in them (a linear pass instead when that would be more cells than colliders); a
//   nearest-hit ray stops at the first cell that ends beyond its best hit. Trigger contacts are
//   carried over from the last stage for pairs in which neither side changed; the stage queries
//   the bounds of each changed collider, or of each trigger when those are fewer. While there is
//   no trigger at all, moves note no contact changes.
//   Slots follow the order colliders were added in (a new one takes the end), which is the order
//   the engine moves them in; the holes removals leave are closed, keeping that order, once
//   they are half as many as the colliders: amortised O(1) a removal.
//
// Results are in a stable order: sorted by the creation order of the collider components
// (Component::id), whatever their positions or cells. Objects already marked for destruction are
// skipped; hidden objects and disabled colliders are not registered at all.
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/core/module.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/cell_grid.h"
#include "engine/physics/collider.h"
#include "engine/physics/sphere_collider.h"

namespace eng {

class Transform;

class Physics : public Module {
public:
    static constexpr float kDefaultCellSize = 4.0f;
    static constexpr std::int64_t kOversizedCells = 64;
    static constexpr std::size_t kNoLimit = ~std::size_t{0};
    // Colliders a module makes room for when it is made: a run of the game stays well within it,
    // so its frames never grow a list (more still work, growing as they come).
    static constexpr std::size_t kReservedColliders = 256;

    explicit Physics(float cellSize = kDefaultCellSize);
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Every collider overlapping the sphere (touching counts). The view is valid until the next
    // query of this module.
    // At most maxResults of them, the earliest created.
    std::span<Collider* const> overlapSphere(Vec3 center, float radius, std::size_t maxResults = kNoLimit);
    // The same, replacing the contents of `out`.
    void overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, std::size_t maxResults = kNoLimit);

    // Nearest collider the ray crosses within maxDistance (ties: the earlier-created collider).
    // `dir` need not be unit length; distances are along the unit direction. A ray starting
    // inside a collider does not hit that collider. On a miss `hit` is all zeros.
    bool raycast(Vec3 origin, Vec3 dir, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity());
    // Every crossing, nearest first. The view is valid until the next query of this module.
    std::span<const RaycastHit> raycastAll(Vec3 origin, Vec3 dir,
                                           float maxDistance = std::numeric_limits<float>::infinity());

    // Calls onTriggerEnter once when a pair of colliders, at least one of them a trigger, starts
    // overlapping: on every enabled component overriding it, of each side, with the other side's
    // collider. A pair that separates can enter again later.
    void triggerStage(Engine& engine) override;
    void sceneUnloading(Engine& engine) override;

    // Room for `colliders` live at once (and their contacts) in every per-collider list, so
    // adding them later allocates nothing.
    void reserve(std::size_t colliders);

    std::size_t colliderCount() const { return count_; }
    // Slots in use or left empty by removals (closed up, in order, once they pile up).
    std::size_t slotCount() const { return tracks_.size(); }
    float cellSize() const { return cellSize_; }
    // Re-bins every collider; for tuning, not for every frame.
    void setCellSize(float size);
    // Colliders the last query looked at before its exact tests (how well the grid culls).
    std::size_t lastCandidates() const { return candidates_; }
    // Colliders the last refresh re-placed: those moved, edited or added since the one before.
    std::size_t lastRefreshed() const { return refreshed_; }

private:
    friend class Collider;

    // Cell: one cell, by the centre (small colliders). Cells: every cell its bounds cover.
    // Oversized: the list every query checks. Invalid: non-finite, found by none.
    enum class Placement : std::uint8_t { Pending, Invalid, Cell, Cells, Oversized };
    struct Track {
        Collider* collider = nullptr;
        const Transform* transform = nullptr;
    };
    // What a plain move reads and writes, two slots to a cache line: with thousands of colliders
    // moving every frame in no particular slot order, a move should miss on one line at most.
    struct alignas(32) Hot {
        Vec3 center{0.0f};
        float maxExtent = 0.0f; // largest component of Body::extent
        CellCoord lo;
        Placement placement = Placement::Pending;
        std::uint8_t flags = 0; // ChangeFlag bits
        // Changed since the last refresh when this is changeEpoch_ (counted once).
        std::uint16_t changeMark = 0;
    };
    static_assert(sizeof(Hot) == 32);
    // The rest: the shape about its centre, for exact tests, rebuilds, triggers and sorting.
    struct Body {
        Mat3 axes{1.0f};
        Vec3 half{0.0f};
        // Half size of the bounds, at the transform's turnVersion below: a collider that only
        // moved keeps its shape and just shifts (the streaming world's common case).
        Vec3 extent{0.0f};
        CellCoord hi; // Cells: the last cell of the range that starts at Hot::lo
        ShapeKind kind = ShapeKind::Sphere;
        bool shaped = false;
        bool trigger = false;
        std::uint32_t turnVersion = 0;
        std::uint32_t triggerIndex = 0; // place in triggers_ while trigger
        std::uint64_t id = 0;
    };
    // Per-slot change flags (Hot::flags).
    enum ChangeFlag : std::uint8_t {
        kQueued = 1,        // on changed_: re-read from the collider at the next refresh
        kEdited = 2,        // a setter ran, so that re-read rebuilds the shape
        kContactQueued = 4, // on contactChanged_
        kCrossing = 8,      // on crossing_: its centre left its cell
    };
    struct Ray {
        Vec3 origin{0.0f};
        Vec3 dir{0.0f};
        Vec3 invDir{0.0f};
        float maxDistance = 0.0f;
    };
    struct SortedHit {
        RaycastHit hit;
        std::uint64_t id = 0;
    };
    struct Contact {
        std::uint64_t lo = 0; // ids, lo < hi
        std::uint64_t hi = 0;
        Collider* first = nullptr; // the collider with id lo
        Collider* second = nullptr;
        std::uint32_t firstSlot = 0;
        std::uint32_t secondSlot = 0;
    };

    static constexpr std::uint32_t kNoSlot = ~std::uint32_t{0};

    void add(Collider& c);
    void remove(Collider& c);
    bool holesDue() const;
    void compact();
    void noteChanged(std::uint32_t slot, bool fieldsEdited);
    // A plain move of the collider's transform to the matrix `world`.
    void noteMoved(std::uint32_t slot, const Mat4& world, const Vec3& localCenter);
    void countChange(std::uint32_t slot);
    void noteContactChange(std::uint32_t slot);
    // Before every query: nothing to do is the common case for a run of queries in one frame.
    void refresh() {
        if (changesSinceRefresh_ == 0 && changed_.empty() && crossingCount_ == 0) {
            refreshed_ = 0;
            return;
        }
        refreshPending();
    }
    void refreshPending();
    void update(std::uint32_t slot, bool fieldsEdited);
    // Moves the shape's centre to `center` (its axes and extent as they are), and to a new cell
    // when it left its own.
    void rebound(std::uint32_t slot, const Vec3& center);
    void recell(std::uint32_t slot);
    WorldShape shapeOf(std::uint32_t slot) const;
    // Padded a little: culling must never reject what the exact test accepts at a grazing contact.
    Aabb boundsOf(std::uint32_t slot) const;
    // How far those bounds reach from the centre along any axis.
    float reachOf(std::uint32_t slot) const;
    Aabb cullBox(std::uint32_t slot) const;
    void place(std::uint32_t slot, float reach);
    void unplace(std::uint32_t slot);
    void setTrigger(std::uint32_t slot, bool trigger);
    void removeEntry(CellCoord c, std::uint32_t slot, std::uint32_t pos);
    static bool inGrid(Placement p);
    std::uint32_t nextStamp();
    CellCoord cellOf(const Vec3& p) const;
    bool prepareRay(Vec3 origin, Vec3 dir, float maxDistance, Ray& ray, const char* what) const;
    void collectSphere(Vec3 center, float radius, std::size_t maxResults);
    // Appends the contacts of `slot` with every collider it overlaps (pairs with a trigger only).
    void collectContacts(std::uint32_t slot);
    // A carried-over contact whose sides are both still registered and unchanged.
    bool contactStands(const Contact& c) const;
    // Tests `slot` against the ray; true with the crossing when it is hit within `limit`.
    bool rayTest(std::uint32_t slot, const Ray& ray, float limit, RaycastHit& out) const;
    bool skipped(std::uint32_t slot) const;

    // Calls visit once for each collider whose cell lists the box reaches, and for each oversized one.
    template <class F>
    void forEachCandidate(const Aabb& box, F&& visit);
    // The same, where a collider spanning several cells is visited once for each.
    template <class F>
    void walkCandidates(const Aabb& box, F&& visit);
    template <class V, class G>
    bool walkRay(const Ray& ray, V&& visit, G&& goOn);

    static void notify(Collider& self, Collider& other);

    float cellSize_ = kDefaultCellSize;
    float invCellSize_ = 1.0f / kDefaultCellSize;
    CellGrid grid_;
    std::vector<Track> tracks_;
    std::vector<Hot> hot_;
    std::vector<Body> bodies_;
    std::vector<std::uint32_t> stamps_;
    // Place of each slot in its cell's list (Cell) or in the oversized list (Oversized). Apart
    // from the bodies: moving one entry of a list fixes up another slot's place, and that
    // should not fetch a whole body.
    std::vector<std::uint32_t> listPos_;
    // Small colliders whose centres left their cells since the last refresh, which re-bins them
    // in one pass; until then the grid keeps them where they were. One entry more than there are
    // slots, as the list is written past its end without a branch.
    std::vector<std::uint32_t> crossing_;
    std::size_t crossingCount_ = 0;
    std::uint16_t changeEpoch_ = 1;
    std::size_t changesSinceRefresh_ = 0;
    // compact()'s map from old slots to new ones, kept for its capacity.
    std::vector<std::uint32_t> renumbered_;
    std::vector<std::uint32_t> oversized_;
    std::vector<std::uint32_t> triggers_;
    std::vector<std::uint32_t> changed_;
    std::vector<std::uint32_t> contactChanged_;
    // Contacts may exist or start: false only while no collider is a trigger since the last
    // stage found none, when moves need not note contact changes.
    bool trackContacts_ = false;
    std::size_t count_ = 0;
    // Colliders placed in several cells (Placement::Cells).
    std::size_t spanning_ = 0;
    // Largest half extent of a collider binned by its centre (at most half a cell).
    float looseReach_ = 0.0f;
    std::uint32_t stamp_ = 0;
    std::size_t candidates_ = 0;
    std::size_t refreshed_ = 0;

    std::vector<std::uint32_t> found_;
    std::vector<Collider*> results_;
    std::vector<SortedHit> sortedHits_;
    std::vector<RaycastHit> hits_;
    std::vector<Contact> contacts_;
    std::vector<Contact> previous_;
    std::vector<Contact> entered_;
};

} // namespace eng
