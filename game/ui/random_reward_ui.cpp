/*
 * Draws a prize index for every box at start, then reveals and pays boxes as they are pressed, up
 * to a fixed number. The picture, the printed number and the payment all come from the same index,
 * so a box pays what it shows. The opened flags and the counter guard against paying twice, and
 * the running total paid is what the results flow reads to decide whether there is a reward to
 * announce.
 */
#include "game/localization/languages.h"
#include "game/ui/random_reward_ui.h"

#include <iterator>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/saturate.h"
#include "engine/i18n/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_burst.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/sound_gallery.h"
#include "game/data/data_storage.h"
#include "game/ui/ui_control.h"

namespace Quarnel::Skyvane::UI {

namespace {

template <class T>
T* at(const std::vector<T*>& list, int i) {
    // A short list or a bad index gives null, which callers skip, so a scene may wire fewer
    // widgets than there are boxes.
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : nullptr;
}

void burstAt(eng::ParticleBurst* burst, eng::Image* widget) {
    if (!burst) return;
    eng::RectTransform* where = widget ? widget->gameObject().getComponent<eng::RectTransform>() : nullptr;
    if (where) burst->playAt(*where);
    else burst->play();
}

} // namespace

void RandomRewardUI::start() {
    setScreenShown(m_BtnContinue, false);
    // This also sets the size Btn_Reward checks box numbers against.
    m_BoxOpened.assign(kBoxes, false);
    for (eng::Image* reward : m_RewardImages) {
        if (reward) reward->gameObject().setActive(false);
    }
    // Each box draws on its own, so several may hold the same prize.
    for (int& index : m_RewardIndex) index = engine().random().range(0, 3);
    // Each box's picture and number from its index, in the pictures of the player's language.
    eng::Localization* service = engine().findModule<eng::Localization>();
    // With no localization module the English pictures are used.
    const bool english = !service || service->currentLanguage() == Languages::EN;
    const std::vector<const eng::Sprite*>& sprites = english ? m_RewardSprites_En : m_RewardSprites;
    for (int i = 0; i < kBoxes; ++i) {
        const int index = m_RewardIndex[static_cast<std::size_t>(i)];
        eng::Image* reward = at(m_RewardImages, i);
        if (reward && index < static_cast<int>(sprites.size()) && sprites[static_cast<std::size_t>(index)]) {
            reward->setSprite(sprites[static_cast<std::size_t>(index)]);
        }
        if (eng::Text* prize = at(PrizeTexts, i)) prize->setText("+" + std::to_string(PrizeOf(i)));
    }
}

int RandomRewardUI::PrizeOf(int boxNumber) const {
    if (boxNumber < 0 || boxNumber >= kBoxes) return 0;
    const int index = m_RewardIndex[static_cast<std::size_t>(boxNumber)];
    // An index outside the prize table is worth 0, so such a box shows "+0" and pays nothing.
    return index >= 0 && index < static_cast<int>(std::size(kPrizeGold)) ? kPrizeGold[index] : 0;
}

void RandomRewardUI::Btn_Reward(int boxNumber) {
    if (boxNumber < 0 || boxNumber >= static_cast<int>(m_BoxOpened.size())) {
        eng::logWarning("RandomRewardUI: there is no box " + std::to_string(boxNumber));
        return;
    }
    // The counter holds boxes already opened: with kOpenable at 3, counts 0 to 2 let a press
    // through and 3 stops it. A second press on an open box is ignored too.
    if (m_RewardCounter > kOpenable - 1 || m_BoxOpened[static_cast<std::size_t>(boxNumber)]) return;
    eng::Image* box = at(m_RewardBoxes, boxNumber);
    if (box) box->gameObject().setActive(false);
    if (eng::Image* reward = at(m_RewardImages, boxNumber)) reward->gameObject().setActive(true);
    burstAt(at(m_Particles, 0), box);
    // Read before the increment, so the first box opened lights counter image 0, the second image
    // 1.
    eng::Image* counter = at(m_GoldImages, m_RewardCounter);
    if (counter && m_GoldSprites.size() > 1) counter->setSprite(m_GoldSprites[1]);
    burstAt(at(m_Particles, 1), counter);
    m_BoxOpened[static_cast<std::size_t>(boxNumber)] = true;
    ++m_RewardCounter;
    SoundGallery::PlaySound("Pick1");
    if (m_RewardCounter == kOpenable) setScreenShown(m_BtnContinue, true);
    // The box is already open and counted here, so without player data it stays spent but unpaid,
    // and GoldPaid does not grow.
    if (!m_DataStorage) {
        eng::logError("RandomRewardUI: no player data to pay box " + std::to_string(boxNumber) + " into");
        return;
    }
    // The prize the box shows is paid, and the save that follows keeps it.
    const int prize = PrizeOf(boxNumber);
    m_DataStorage->Gold = eng::addSaturated(m_DataStorage->Gold, prize);
    // Kept apart from Gold, which includes the earlier balance, so the sum of these boxes can be
    // announced alone.
    GoldPaid = eng::addSaturated(GoldPaid, prize);
    m_DataStorage->SaveData();
}

} // namespace Quarnel::Skyvane::UI
