#pragma once
// What the shops sell: the bikes (content/bikes.h) and the stages (content/stages.h), in
// save-format order.
#include "content/library.h"
#include "game/data/data_fwd.h"

namespace Quarnel::Skyvane::Content {

void fillCatalogue(const Library& lib, DataAssets::Contents& out);

} // namespace Quarnel::Skyvane::Content
