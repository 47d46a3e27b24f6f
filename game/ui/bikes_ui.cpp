/*
 * Pages through the bike catalogue and keeps the scene's bike in step with the page. The arrow
 * handlers change m_BikeNumber and UpdateItem redraws from it, while the stored Bikenum stays
 * untouched until Btn_Back accepts an unlocked bike.
 */
#include "game/ui/bikes_ui.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/audio/sound_gallery.h"
#include "game/bike/bike.h"
#include "game/data/contents.h"
#include "game/data/data_storage.h"
#include "game/ui/number_text.h"
#include "game/ui/shop_page.h"
#include "game/ui/ui_control.h"

namespace Quarnel::Skyvane::UI {

// Must pass before count(), which dereferences m_Contents unchecked.
bool BikesUI::ready() const {
    if (m_Contents && m_DataStorage) return true;
    eng::logError("BikesUI on '" + gameObject().name() + "' has no catalogue or player data");
    return false;
}

int BikesUI::count() const { return static_cast<int>(m_Contents->m_PlayerBikes.size()); }

void BikesUI::start() {
    if (!ready()) return;
    // Opens on the stored choice, replacing any page number set beforehand.
    m_BikeNumber = m_DataStorage->Bikenum;
    UpdateItem();
}

void BikesUI::update() {
    // Rewritten on each update, so a change in Gold shows without a call to UpdateItem.
    if (m_DataStorage) writeInt(m_GoldText, m_DataStorage->Gold);
}

void BikesUI::UpdateItem() {
    if (!ready()) return;
    const int n = count();
    // With three bikes the valid numbers are 0 to 2. Any other number returns before the page or
    // the scene is touched, and an empty catalogue rejects them all.
    if (m_BikeNumber < 0 || m_BikeNumber >= n) {
        eng::logError("BikesUI: bike " + std::to_string(m_BikeNumber) + " is not in the catalogue of " +
                      std::to_string(n));
        return;
    }
    const int i = m_BikeNumber;
    const DataAssets::PlayerBike& bike = m_Contents->m_PlayerBikes[static_cast<std::size_t>(i)];
    showArrows(Arrows, i, n);

    // The scene shows the bike of the page on show: the new one publishes itself as current.
    if (Bike* shown = Bike::CurrentPlayerBike) {
        // Destruction waits for the end of the frame, so the old bike still exists while its
        // replacement is made below.
        engine().destroy(shown->gameObject());
    } else if (!warnedNoShowcase_) {
        warnedNoShowcase_ = true;
        eng::logWarning("BikesUI: the scene has no bike on show to replace");
    }
    if (bike.m_Prefab) {
        engine().instantiate(*bike.m_Prefab, eng::Vec3(0.0f, kShowcaseY, 0.0f), eng::kIdentity);
    } else {
        eng::logError("BikesUI: bike " + std::to_string(i) + " has no model");
    }

    if (BikeTitle) BikeTitle->setText(bike.m_TitleFarsi);
    markBullets(BikeBullets, m_BulletImages, i);
    showPrice(m_UnlockPanel, m_UnlockPrice, unlockedAt(m_DataStorage->m_BikeUnlocked, i), bike.m_Price);
}

void BikesUI::BtnRight() {
    if (!ready()) return;
    m_BikeNumber = clampedPage(m_BikeNumber, 1, count());
    UpdateItem();
    SoundGallery::PlaySound("Button1");
}

void BikesUI::BtnLeft() {
    if (!ready()) return;
    m_BikeNumber = clampedPage(m_BikeNumber, -1, count());
    UpdateItem();
    SoundGallery::PlaySound("Button1");
}

void BikesUI::Btn_Unlock() {
    // The range is tested again because UpdateItem only logs a bad number and leaves it in
    // m_BikeNumber, which indexes the catalogue here.
    if (!ready() || m_BikeNumber < 0 || m_BikeNumber >= count()) return;
    buy(*m_DataStorage, m_DataStorage->m_BikeUnlocked, m_BikeNumber,
        m_Contents->m_PlayerBikes[static_cast<std::size_t>(m_BikeNumber)], m_UnlockPanel);
}

void BikesUI::Btn_Back() {
    if (!ready()) return;
    SoundGallery::PlaySound("Button1");
    if (unlockedAt(m_DataStorage->m_BikeUnlocked, m_BikeNumber)) {
        m_DataStorage->Bikenum = m_BikeNumber;
        m_DataStorage->SaveData();
    } else {
        // A locked bike cannot become the choice: with Bikenum 0 and locked bike 2 on show, the
        // page returns to 0 and the redraw puts bike 0 back in the scene.
        m_BikeNumber = m_DataStorage->Bikenum;
        UpdateItem();
    }
    gameObject().setActive(false);
    if (UIControl* ui = UIControl::Current()) setScreenShown(ui->m_MainMenuUI, true);
}

// Leaves without saving or reverting the page, unlike Btn_Back, so m_BikeNumber keeps the bike on
// show.
void BikesUI::BtnAddCoin() {
    if (!ready()) return;
    m_DataStorage->m_StageUISent = false;
    gameObject().setActive(false);
    if (UIControl* ui = UIControl::Current()) setScreenShown(ui->m_AddCoinUI, true);
}

} // namespace Quarnel::Skyvane::UI
