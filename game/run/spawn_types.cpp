/*
 * Looks up a spawn type's name in a table built from the enum's own rows, whose order is checked
 * at compile time.
 */
#include "game/run/spawn_types.h"

#include <cstddef>
#include <iterator>

namespace {
struct Named {
    SpawnTypes type;
    const char* name;
};
#define SKYVANE_SPAWN_TYPE_NAME(name, value) {SpawnTypes::name, #name},
constexpr Named kNames[] = {SKYVANE_SPAWN_TYPES(SKYVANE_SPAWN_TYPE_NAME)};
#undef SKYVANE_SPAWN_TYPE_NAME

// Indexed by value below, so the rows must run from 0 without gaps.
constexpr bool dense() {
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        if (static_cast<std::size_t>(kNames[i].type) != i) return false;
    }
    return true;
}
static_assert(dense(), "spawn type values run from 0 in row order");
} // namespace

const char* spawnTypeName(SpawnTypes type) {
    // A negative value wraps to a huge index, so the single bound check also turns -1 into
    // "Unknown".
    const auto i = static_cast<std::size_t>(static_cast<std::int32_t>(type));
    return i < std::size(kNames) ? kNames[i].name : "Unknown";
}
