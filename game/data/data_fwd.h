#pragma once
// The player data and the catalogue, for headers that only hold them by pointer.
namespace Quarnel::Skyvane::DataAssets {
class Contents;
class DataStorage;
} // namespace Quarnel::Skyvane::DataAssets
