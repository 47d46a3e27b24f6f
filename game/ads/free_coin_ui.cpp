/*
 * Handles the free-coins screen's two buttons: one asks the ad controller for a video, the other
 * hides this screen and shows the one to go back to.
 */
#include "game/ads/free_coin_ui.h"

#include "engine/core/log.h"
#include "game/ads/tapsell_plus_control.h"
#include "game/data/data_storage.h"
#include "game/ui/ui_control.h"

namespace Quarnel::Skyvane::UI {

void FreeCoinUI::Btn_WatchVideo() {
    if (!m_DataStorage) {
        eng::logError("FreeCoinUI: no player data");
        return;
    }
    m_DataStorage->m_ResetAddCoinUI = true;
    if (TapsellPlusControl* ads = TapsellPlusControl::MainTapsellPlusControl) {
        ads->Request_Video_FreeCoin();
    } else {
        eng::logError("FreeCoinUI: the scene has no ad controller");
    }
}

void FreeCoinUI::Btn_Back() {
    if (!m_DataStorage) {
        eng::logError("FreeCoinUI: no player data");
        return;
    }
    // Cleared before ResetFreeCoinUI runs, since that call picks offer or congratulation by this
    // flag.
    m_DataStorage->m_ResetAddCoinUI = false;
    if (TapsellPlusControl* ads = TapsellPlusControl::MainTapsellPlusControl) ads->ResetFreeCoinUI();
    gameObject().setActive(false);
    if (ReturnTo) {
        setScreenShown(ReturnTo, true);
        // Emptied after use, or every later back would skip the shop choice below.
        ReturnTo = {};
        return;
    }
    // With no current UIControl, this screen is still hidden but no shop is shown.
    if (UIControl* ui = UIControl::Current()) {
        setScreenShown(m_DataStorage->m_StageUISent ? ui->m_StagesUI : ui->m_BikesUI, true);
    }
}

} // namespace Quarnel::Skyvane::UI
