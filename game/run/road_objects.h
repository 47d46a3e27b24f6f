#pragma once
// The kinds of object the spawners place, and the index of each in the run controller's template
// lists (RoadObjectPrefabs, PickupPrefabs). Content builds one template per kind and the lists
// follow this order; a kind added here without its name fails to compile, and the content test
// fails until the kind has a template.
#include <cstddef>
#include <iterator>

#include "engine/core/enum_index.h"

enum class RoadObject : std::size_t { RoadBlock, LiftPad, AxisBlock, Train, Gear, GateSwitch, Gate, Laser, Count };
enum class Pickup : std::size_t { Gold, Count };

// Template names, by kind.
inline constexpr const char* kRoadObjectNames[] = {"RoadBlock", "LiftPad",    "AxisBlock", "Train",
                                                   "Gear",      "GateSwitch", "Gate",      "Laser"};
inline constexpr const char* kPickupNames[] = {"Gold"};
static_assert(std::size(kRoadObjectNames) == eng::enumCount<RoadObject>());
static_assert(std::size(kPickupNames) == eng::enumCount<Pickup>());

constexpr const char* templateName(RoadObject kind) { return kRoadObjectNames[eng::enumIndex(kind)]; }
constexpr const char* templateName(Pickup kind) { return kPickupNames[eng::enumIndex(kind)]; }
