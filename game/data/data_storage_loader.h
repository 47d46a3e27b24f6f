#pragma once
#include "engine/core/component.h"

namespace Quarnel::Skyvane::DataAssets {
class DataStorage;
}

// Loads the player data when its scene starts.
class DataStorageLoader : public eng::Component {
public:
    Quarnel::Skyvane::DataAssets::DataStorage* m_DataStorage = nullptr;
    void start() override;
};
