#include "engine/core/ref.h"

namespace eng {

namespace {
// Handles live at once that the table makes room for at the start (a run of the game holds a few
// thousand objects and components), so spawning past an earlier crowd allocates nothing.
constexpr std::size_t kReservedHandles = 16384;

std::vector<std::uint32_t> reserved() {
    std::vector<std::uint32_t> v;
    v.reserve(kReservedHandles);
    return v;
}
} // namespace

std::vector<std::uint32_t>& HandleTable::gens() {
    static std::vector<std::uint32_t> g = reserved();
    return g;
}
std::vector<std::uint32_t>& HandleTable::freeSlots() {
    static std::vector<std::uint32_t> f = reserved();
    return f;
}

std::uint32_t HandleTable::acquire(std::uint32_t& generation) {
    auto& g = gens();
    auto& f = freeSlots();
    std::uint32_t slot;
    if (!f.empty()) {
        slot = f.back();
        f.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(g.size());
        g.push_back(0);
    }
    // Odd generations are live, even ones dead.
    g[slot] += 1;
    generation = g[slot];
    return slot;
}

void HandleTable::release(std::uint32_t slot) {
    auto& g = gens();
    if (slot >= g.size()) return;
    // Makes the generation even, so old references stop matching: slot 0 goes 1, 2, then 3 for its
    // next owner.
    g[slot] += 1;
    freeSlots().push_back(slot);
}

} // namespace eng
