#pragma once
// What the bike and stage shops share: arrows, page bullets, the price panel, buying, and the
// page index clamped to the catalogue.
#include <array>
#include <span>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace eng {
class Image;
class Text;
struct Sprite;
} // namespace eng
namespace Quarnel::Skyvane::DataAssets {
class DataStorage;
class ItemBase;
} // namespace Quarnel::Skyvane::DataAssets

namespace Quarnel::Skyvane::UI {

// Page `page` + `step`, kept inside [0, count - 1].
int clampedPage(int page, int step, int count);
// The previous arrow hides on the first page, the next arrow on the last (but not when the
// last is also the first).
void showArrows(const std::array<eng::Image*, 2>& arrows, int page, int count);
// Every bullet gets sprite 0, the page's bullet sprite 1.
void markBullets(std::span<eng::Image* const> bullets, const std::array<const eng::Sprite*, 2>& sprites, int page);
// The panel shows exactly while the item is locked, with its price.
void showPrice(const eng::Ref<eng::GameObject>& panel, eng::Text* price, bool unlocked, int itemPrice);
// Unlock flag of slot `i`; false (never an index past the flags) when there is no such slot.
bool unlockedAt(const std::vector<bool>& flags, int i);
// Buys item `i` when it is locked and the gold covers its price: plays "BikeImpact1", takes the
// price, sets the flag, hides the panel and saves. True when it bought.
bool buy(DataAssets::DataStorage& data, std::vector<bool>& flags, int i, const DataAssets::ItemBase& item,
         const eng::Ref<eng::GameObject>& panel);

} // namespace Quarnel::Skyvane::UI
