#pragma once
// The player data and the catalogue, for headers that only hold them by pointer.
namespace Quarnel::Skyvane::DataAssets {
class Contents;
class DataStorage;
class PlayerSettings;
} // namespace Quarnel::Skyvane::DataAssets
