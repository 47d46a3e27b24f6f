/*
 * Rebuilds the shop lists by pairing each constant table row with the library asset at the same
 * index. Both lists are cleared first, so a repeated fill does not duplicate entries.
 */
#include "content/catalogue.h"

#include "content/bikes.h"
#include "content/stages.h"
#include "game/data/contents.h"

namespace Quarnel::Skyvane::Content {

void fillCatalogue(const Library& lib, DataAssets::Contents& out) {
    out.m_PlayerBikes.clear();
    for (std::size_t i = 0; i < kBikes.size(); ++i) {
        DataAssets::PlayerBike& b = out.m_PlayerBikes.emplace_back();
        b.m_TitleEnglish = kBikes[i].titleEnglish;
        b.m_TitleFarsi = kBikes[i].titleFarsi;
        b.m_Price = kBikes[i].price;
        // A pointer into the library, not a copy: the library must already be at its final address
        // and outlive the catalogue.
        b.m_Prefab = &lib.templates.bikes[i];
    }
    out.m_Stages.clear();
    for (std::size_t i = 0; i < kStages.size(); ++i) {
        DataAssets::Stage& st = out.m_Stages.emplace_back();
        st.m_TitleEnglish = kStages[i].titleEnglish;
        st.m_TitleFarsi = kStages[i].titleFarsi;
        st.m_Price = kStages[i].price;
        st.m_Icon = &lib.looks.stages[i].icon;
        st.m_SceneName = kStages[i].sceneName;
    }
    out.m_PickupPrefab_Coin = &lib.templates.pickup(Pickup::Gold);
}

} // namespace Quarnel::Skyvane::Content
