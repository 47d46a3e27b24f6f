/*
 * Pages through the catalogue's stages and sells or selects the one on show. The arrow handlers
 * move StageNum and call UpdateItem, which redraws arrows, title, icon, bullets and price panel
 * from that one index. Each button handler passes through ready() first, so it may dereference the
 * catalogue and the player data afterwards.
 */
#include "game/ui/stages_ui.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/sound_gallery.h"
#include "game/data/contents.h"
#include "game/data/data_storage.h"
#include "game/ui/number_text.h"
#include "game/ui/shop_page.h"
#include "game/ui/ui_control.h"

namespace Quarnel::Skyvane::UI {

bool StagesUI::ready() const {
    if (m_Contents && m_DataStorage) return true;
    eng::logError("StagesUI on '" + gameObject().name() + "' has no catalogue or player data");
    return false;
}

// Reads the catalogue unchecked, so call it only after ready() has returned true.
int StagesUI::count() const { return static_cast<int>(m_Contents->m_Stages.size()); }

void StagesUI::start() {
    StageNum = 0;
    UpdateItem();
}

void StagesUI::update() {
    // Copied each frame, so a change to the gold shows without a call to UpdateItem.
    if (m_DataStorage) writeInt(m_GoldText, m_DataStorage->Gold);
}

void StagesUI::UpdateItem() {
    if (!ready()) return;
    const int n = count();
    // Valid indexes run from 0 to n - 1. With an empty catalogue n is 0, so even stage 0 ends here
    // and the widgets keep what they showed.
    if (StageNum < 0 || StageNum >= n) {
        eng::logError("StagesUI: stage " + std::to_string(StageNum) + " is not in the catalogue of " +
                      std::to_string(n));
        return;
    }
    const int i = StageNum;
    const DataAssets::Stage& stage = m_Contents->m_Stages[static_cast<std::size_t>(i)];
    showArrows(Arrows, i, n);
    if (StageTitle) StageTitle->setText(stage.m_TitleFarsi);
    if (StageIcon) StageIcon->setSprite(stage.m_Icon);
    markBullets(StageBullets, m_BulletImages, i);
    showPrice(m_UnlockPanel, m_UnlockPrice, unlockedAt(m_DataStorage->m_StageUnlocked, i), stage.m_Price);
}

void StagesUI::BtnRight() {
    if (!ready()) return;
    StageNum = clampedPage(StageNum, 1, count());
    UpdateItem();
    SoundGallery::PlaySound("Button1");
}

void StagesUI::BtnLeft() {
    if (!ready()) return;
    StageNum = clampedPage(StageNum, -1, count());
    UpdateItem();
    SoundGallery::PlaySound("Button1");
}

void StagesUI::Btn_Unlock() {
    // The order of the tests matters: count() needs the catalogue that ready() checks.
    if (!ready() || StageNum < 0 || StageNum >= count()) return;
    buy(*m_DataStorage, m_DataStorage->m_StageUnlocked, StageNum, m_Contents->m_Stages[static_cast<std::size_t>(StageNum)],
        m_UnlockPanel);
}

void StagesUI::BtnBack() {
    if (!ready()) return;
    SoundGallery::PlaySound("Button1");
    // Leaving on a locked stage stores nothing, so the earlier choice in Stage stays.
    if (unlockedAt(m_DataStorage->m_StageUnlocked, StageNum)) {
        m_DataStorage->Stage = StageNum;
        m_DataStorage->SaveData();
    }
    gameObject().setActive(false);
    if (UIControl* ui = UIControl::Current()) setScreenShown(ui->m_MainMenuUI, true);
}

void StagesUI::BtnAddCoin() {
    if (!ready()) return;
    SoundGallery::PlaySound("Button1");
    // Marks in the player data that the coin screen was opened from here. Unlike BtnBack, this
    // exit does not store StageNum.
    m_DataStorage->m_StageUISent = true;
    gameObject().setActive(false);
    if (UIControl* ui = UIControl::Current()) setScreenShown(ui->m_AddCoinUI, true);
}

} // namespace Quarnel::Skyvane::UI
