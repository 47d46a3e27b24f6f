#pragma once
// Template builders, one file per group. Each fills its part of `out` with builders that read
// the library's meshes, materials and clips; the library outlives every object they make.
#include "content/library.h"

namespace Quarnel::Skyvane::Content {

void buildTrackTemplates(const Library& lib, Templates& out);
// Every road object and pickup, by the rows of game/run/road_objects.h.
void buildObstacleTemplates(const Library& lib, Templates& out);
void buildEffectTemplates(const Library& lib, Templates& out);
void buildBikeTemplates(const Library& lib, Templates& out);
void buildMenuTemplates(const Library& lib, Templates& out);

} // namespace Quarnel::Skyvane::Content
