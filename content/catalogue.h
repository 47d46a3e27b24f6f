#pragma once
// What the shops sell: the bikes and the stages, in save-format order.
#include "content/library.h"
#include "game/data/data_fwd.h"
#include "game/data/scene_names.h"

namespace Quarnel::Skyvane::Content {

struct StageEntry {
    const char* sceneName;
    const char* titleEnglish;
    const char* titleFarsi; // presentation forms in drawing order
    int price;
};

inline constexpr StageEntry kStages[] = {
    {kStageScene, "City", "\uFEAE\uFEEC\uFEB7", 0},
};

void fillCatalogue(const Library& lib, DataAssets::Contents& out);

} // namespace Quarnel::Skyvane::Content
