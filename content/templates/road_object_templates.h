#pragma once
// The builders the rows of game/run/road_objects.h name, one for each road object and pickup.
#include "content/templates/templates.h"
#include "game/run/road_objects.h"

namespace Quarnel::Skyvane::Content {

#define SKYVANE_DECLARE_BUILDER(kind, mount, builder) eng::GameObject& builder(eng::Engine& e, const Library& lib);
#define SKYVANE_DECLARE_PICKUP_BUILDER(kind, builder) eng::GameObject& builder(eng::Engine& e, const Library& lib);
SKYVANE_ROAD_OBJECTS(SKYVANE_DECLARE_BUILDER)
SKYVANE_PICKUPS(SKYVANE_DECLARE_PICKUP_BUILDER)
#undef SKYVANE_DECLARE_BUILDER
#undef SKYVANE_DECLARE_PICKUP_BUILDER

} // namespace Quarnel::Skyvane::Content
