/*
 * Holds the paging, display and purchase steps of the shops as free functions, with page, flags
 * and player data passed in by the caller. Slots and pages outside their lists count as locked or
 * unmarked instead of being indexed. Null images are skipped.
 */
#include "game/ui/shop_page.h"

#include <algorithm>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/sound_gallery.h"
#include "game/data/data_storage.h"
#include "game/data/item_base.h"
#include "game/ui/number_text.h"
#include "game/ui/ui_control.h"

namespace Quarnel::Skyvane::UI {

namespace {
void setShown(eng::Image* image, bool shown) {
    if (image) image->gameObject().setActive(shown);
}
} // namespace

int clampedPage(int page, int step, int count) {
    // std::clamp needs low <= high, which an empty catalogue would break with -1. With 5 pages, 4
    // + 1 stays 4 and 0 - 1 stays 0.
    if (count <= 0) return 0;
    return std::clamp(page + step, 0, count - 1);
}

void showArrows(const std::array<eng::Image*, 2>& arrows, int page, int count) {
    if (page == 0) {
        setShown(arrows[0], false);
        setShown(arrows[1], true);
    } else {
        setShown(arrows[0], true);
        setShown(arrows[1], page != count - 1);
    }
}

void markBullets(std::span<eng::Image* const> bullets, const std::array<const eng::Sprite*, 2>& sprites, int page) {
    // All are reset first, so the bullet of the page just left does not stay marked.
    for (eng::Image* b : bullets) {
        if (b) b->setSprite(sprites[0]);
    }
    if (page >= 0 && page < static_cast<int>(bullets.size()) && bullets[static_cast<std::size_t>(page)]) {
        bullets[static_cast<std::size_t>(page)]->setSprite(sprites[1]);
    }
}

void showPrice(const eng::Ref<eng::GameObject>& panel, eng::Text* price, bool unlocked, int itemPrice) {
    setScreenShown(panel, !unlocked);
    if (!unlocked) writeInt(price, itemPrice);
}

bool unlockedAt(const std::vector<bool>& flags, int i) {
    return i >= 0 && i < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(i)];
}

bool buy(DataAssets::DataStorage& data, std::vector<bool>& flags, int i, const DataAssets::ItemBase& item,
         const eng::Ref<eng::GameObject>& panel) {
    if (i < 0 || i >= static_cast<int>(flags.size()) || flags[static_cast<std::size_t>(i)]) return false;
    // Gold equal to the price is enough: 500 against 500 buys and leaves 0.
    if (data.Gold < item.m_Price) return false;
    SoundGallery::PlaySound("BikeImpact1");
    data.Gold -= item.m_Price;
    flags[static_cast<std::size_t>(i)] = true;
    setScreenShown(panel, false);
    // Saving comes last, so it runs with the price already taken and the flag set.
    data.SaveData();
    return true;
}

} // namespace Quarnel::Skyvane::UI
