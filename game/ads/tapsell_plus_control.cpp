/*
 * Runs the rewarded video for free coins as a chain of callbacks: a request stores the response id
 * it gets back and shows that response at once, and the reward callback credits the gold and saves
 * it. The offer and the congratulation share one screen, switched by a flag in the player data
 * that the screen's buttons set beforehand. Each step that needs the ad network or the player data
 * logs an error and stops when it is missing.
 */
#include "game/ads/tapsell_plus_control.h"

#include <string>

#include "engine/ads/ad_network.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/saturate.h"
#include "game/ads/free_coin_ui.h"
#include "game/data/data_storage.h"
#include "game/ui/ui_control.h"

TapsellPlusControl* TapsellPlusControl::MainTapsellPlusControl = nullptr;

void TapsellPlusControl::awake() { MainTapsellPlusControl = this; }

void TapsellPlusControl::start() {
    if (eng::AdNetwork* ads = network()) ads->hideBanner();
}

void TapsellPlusControl::onDestroy() {
    if (MainTapsellPlusControl == this) MainTapsellPlusControl = nullptr;
}

eng::AdNetwork* TapsellPlusControl::network() {
    eng::AdNetwork* ads = engine().findModule<eng::AdNetwork>();
    if (!ads) eng::logError("TapsellPlusControl: this engine has no ad network");
    return ads;
}

void TapsellPlusControl::Request_Video_FreeCoin() {
    eng::AdNetwork* ads = network();
    if (!ads) return;
    ads->requestRewardedVideo(
        *this, Video_FreeCoin_ZONE_ID,
        [this](const eng::AdRecord& ad) {
            eng::logInfo("on response " + ad.responseId);
            // Stored first, since ShowFreeCoinAd() takes the id from the member, not as an
            // argument.
            _responseIdFreeCoin = ad.responseId;
            ShowFreeCoinAd();
        },
        [](const eng::AdRequestError& error) { eng::logInfo("Error " + error.message); });
}

void TapsellPlusControl::ShowFreeCoinAd() {
    eng::AdNetwork* ads = network();
    if (!ads) return;
    // The zone id identifies the game's account: the log shows only its last digits.
    eng::RewardedVideoCallbacks c;
    c.opened = [](const eng::AdRecord& ad) { eng::logInfo("onOpenAd " + eng::maskedId(ad.zoneId)); };
    // Only this callback pays out; opening, closing and failing just write a log line.
    c.rewarded = [this](const eng::AdRecord& ad) {
        eng::logInfo("onReward " + eng::maskedId(ad.zoneId));
        SeenVideoFreeCoin();
    };
    c.closed = [](const eng::AdRecord& ad) { eng::logInfo("onCloseAd " + eng::maskedId(ad.zoneId)); };
    c.error = [](const eng::AdShowError& error) { eng::logInfo("onError " + error.errorMessage); };
    ads->showRewardedVideo(*this, _responseIdFreeCoin, std::move(c));
}

void TapsellPlusControl::SeenVideoFreeCoin() {
    if (!m_DataStorage) {
        eng::logError("TapsellPlusControl: no player data to credit the reward to");
        return;
    }
    // A missing screen does not cost the player the reward: the call logs and returns, and the
    // gold is still added.
    ResetFreeCoinUI();
    // Past the integer range gold stays at its top instead of wrapping to a debt.
    m_DataStorage->Gold = eng::addSaturated(m_DataStorage->Gold, kFreeCoinReward);
    // Saved after the addition, so the stored gold includes the reward.
    m_DataStorage->SaveData();
}

void TapsellPlusControl::ResetFreeCoinUI() {
    if (!m_DataStorage) {
        eng::logError("TapsellPlusControl: no player data to read the free-coins state from");
        return;
    }
    const bool congrats = m_DataStorage->m_ResetAddCoinUI;
    eng::logInfo(congrats ? "True" : "False");
    Quarnel::Skyvane::UI::FreeCoinUI* ui = m_FreeCoinUI.get();
    if (!ui) {
        eng::logError("TapsellPlusControl: no free-coins screen to switch");
        return;
    }
    using Quarnel::Skyvane::UI::setScreenShown;
    // The two groups are opposites: with the flag true the OK button and congratulation show while
    // the three offer texts and the video button hide.
    setScreenShown(ui->m_OkBtn, congrats);
    setScreenShown(ui->m_TxtCongrats, congrats);
    setScreenShown(ui->m_TxtVideo1, !congrats);
    setScreenShown(ui->m_TxtVideo2, !congrats);
    setScreenShown(ui->m_TxtVideo3, !congrats);
    setScreenShown(ui->m_WatchVideoBtn, !congrats);
}
