#pragma once
// Loads the player's progress when a scene starts.
#include "engine/core/component.h"
#include "game/data/data_fwd.h"

// Loads the player data when its scene starts.
class DataStorageLoader : public eng::Component {
public:
    Quarnel::Skyvane::DataAssets::DataStorage* m_DataStorage = nullptr;
    void start() override;
};
