#pragma once
// The catalogue: bikes, stages and what the shops sell.
#include <vector>

#include "game/data/item_base.h"

namespace Quarnel::Skyvane::DataAssets {

// The content catalogue. Its order is part of the save format: stored indexes and unlock
// flags name positions in these lists.
class Contents {
public:
    std::vector<PlayerBike> m_PlayerBikes;
    std::vector<Stage> m_Stages;
    const eng::ObjectTemplate* m_PickupPrefab_Coin = nullptr;
    std::vector<const eng::ObjectTemplate*> m_MenuList;
};

} // namespace Quarnel::Skyvane::DataAssets
