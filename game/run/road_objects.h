#pragma once
// The kinds of object the spawners place, one row each. A row gives the kind (its template's name
// and its index in RoadObjectPrefabs / PickupPrefabs), where the generic spawner puts it (Wall:
// standing on the bike's wall at a lane; Axis: on the tube's axis, turned to a lane's angle), and
// the content function that builds its template (content/templates/, the one place that expands
// that column). The enum, the names and the template list all follow these rows.
#include <cstddef>
#include <iterator>

#include "engine/core/enum_index.h"

// clang-format off
//       kind        mount  template builder
#define SKYVANE_ROAD_OBJECTS(X)            \
    X(RoadBlock,  Wall, roadBlockTemplate)  \
    X(LiftPad,    Wall, liftPadTemplate)    \
    X(AxisBlock,  Axis, axisBlockTemplate)  \
    X(Train,      Wall, trainTemplate)      \
    X(Gear,       Axis, gearTemplate)       \
    X(GateSwitch, Wall, gateSwitchTemplate) \
    X(Gate,       Axis, gateTemplate)       \
    X(Laser,      Axis, laserTemplate)

//       kind  template builder (pickups stand at the pickup radius, turned to their lane)
#define SKYVANE_PICKUPS(X) \
    X(Gold, goldTemplate)
// clang-format on

#define SKYVANE_KIND_VALUE(kind, ...) kind,
#define SKYVANE_KIND_NAME(kind, ...) #kind,
#define SKYVANE_KIND_MOUNT(kind, mount, builder) RoadMount::mount,

enum class RoadObject : std::size_t { SKYVANE_ROAD_OBJECTS(SKYVANE_KIND_VALUE) Count };
enum class Pickup : std::size_t { SKYVANE_PICKUPS(SKYVANE_KIND_VALUE) Count };

// Where a kind stands when a spawner places it on a lane.
enum class RoadMount { Wall, Axis };

// Template names, by kind.
inline constexpr const char* kRoadObjectNames[] = {SKYVANE_ROAD_OBJECTS(SKYVANE_KIND_NAME)};
inline constexpr const char* kPickupNames[] = {SKYVANE_PICKUPS(SKYVANE_KIND_NAME)};
inline constexpr RoadMount kRoadObjectMounts[] = {SKYVANE_ROAD_OBJECTS(SKYVANE_KIND_MOUNT)};
static_assert(std::size(kRoadObjectNames) == eng::enumCount<RoadObject>());
static_assert(std::size(kPickupNames) == eng::enumCount<Pickup>());

constexpr const char* templateName(RoadObject kind) { return kRoadObjectNames[eng::enumIndex(kind)]; }
constexpr const char* templateName(Pickup kind) { return kPickupNames[eng::enumIndex(kind)]; }
constexpr RoadMount mountOf(RoadObject kind) { return kRoadObjectMounts[eng::enumIndex(kind)]; }
