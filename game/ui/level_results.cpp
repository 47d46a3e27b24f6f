#include "game/ui/level_results.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/ads/free_coin_ui.h"
#include "game/data/data_storage.h"
#include "game/data/scene_names.h"
#include "game/ui/level_outcome.h"
#include "game/ui/number_text.h"
#include "game/ui/random_reward_ui.h"
#include "game/ui/reward_unock_ui.h"
#include "game/ui/ui_control.h"
#include "game/ui/win_ui.h"

namespace Quarnel::Skyvane::UI {

namespace {

template <class Screen>
Screen* screenOf(const eng::Ref<eng::GameObject>& o) {
    // An empty reference and an object without the component both give null, so callers need one
    // test.
    eng::GameObject* g = o.get();
    return g ? g->getComponent<Screen>() : nullptr;
}

// Hides `from` and shows `to`; false (logged) when the scene lacks a registry.
bool swap(eng::Ref<eng::GameObject> UIControl::*from, eng::Ref<eng::GameObject> UIControl::*to) {
    UIControl* ui = UIControl::Current();
    if (!ui) {
        eng::logError("LevelResults: the scene has no screen registry");
        return false;
    }
    if (from) setScreenShown(ui->*from, false);
    if (to) setScreenShown(ui->*to, true);
    return true;
}

} // namespace

void LevelResults::start() {
    if (When == Opening::AtOnce) {
        // On their own the screens are a preview: what they pay lasts while it does and never
        // reaches the store (the hold the replays use).
        if (m_DataStorage) {
            m_DataStorage->holdForReplay(m_DataStorage->Bikenum);
            holding_ = true;
        }
        ShowWin();
        return;
    }
    LevelOutcome* outcome = levelOutcome(engine());
    if (!outcome || !outcome->ResultsDue) return;
    outcome->ResultsDue = false;
    ShowWin();
}

void LevelResults::onDestroy() {
    if (holding_ && m_DataStorage) m_DataStorage->releaseReplayHold();
    holding_ = false;
}

int LevelResults::HeapShare(int gold, int heaps, int k) {
    if (gold <= 0 || heaps <= 0 || k < 0 || k >= heaps) return 0;
    return gold / heaps + (k < gold % heaps ? 1 : 0);
}

void LevelResults::ShowWin() {
    if (!swap(nullptr, &UIControl::m_WinUI)) return;
    WinUI* win = screenOf<WinUI>(UIControl::Current()->m_WinUI);
    if (!win) {
        eng::logError("LevelResults: the scene has no win screen");
        return;
    }
    // The run's gold stays in the player data until the next run starts.
    const int gold = m_DataStorage ? std::max(0, m_DataStorage->TempGold) : 0;
    writeInt(BankedGold, gold);
    // A heap for each piece up to one heap per image: no gold, no heap.
    const int heaps = std::min(gold, static_cast<int>(win->m_GoldImages.size()));
    for (int k = 0; k < static_cast<int>(HeapGold.size()); ++k) {
        if (eng::Text* t = HeapGold[static_cast<std::size_t>(k)])
            t->setText("+" + std::to_string(HeapShare(gold, heaps, k)));
    }
    win->Restart();
    for (int k = 0; k < heaps; ++k) win->invoke("ShowGold", kGoldInterval * static_cast<float>(k + 1));
}

void LevelResults::BtnWinContinue() {
    if (UIControl* ui = UIControl::Current()) {
        if (WinUI* win = screenOf<WinUI>(ui->m_WinUI)) win->Continue();
    }
    swap(&UIControl::m_WinUI, &UIControl::m_RandomRewardUI);
}

void LevelResults::BtnWinWatchVideo() {
    UIControl* ui = UIControl::Current();
    WinUI* win = ui ? screenOf<WinUI>(ui->m_WinUI) : nullptr;
    if (!win) return;
    win->WatchVideo();
    offerVideo(ui->m_WinUI);
}

void LevelResults::BtnRewardContinue() {
    UIControl* ui = UIControl::Current();
    if (!ui) return;
    RandomRewardUI* reward = screenOf<RandomRewardUI>(ui->m_RandomRewardUI);
    if (reward) reward->Btn_Continue();
    const int paid = reward ? reward->GoldPaid : 0;
    if (paid <= 0) {
        // Left before a box was opened (back): there is no reward to announce.
        setScreenShown(ui->m_RandomRewardUI, false);
        finish();
        return;
    }
    // The gold shown is the gold the boxes paid.
    if (RewardUnockUI* unlock = screenOf<RewardUnockUI>(ui->m_RewardUnlockUI)) writeInt(unlock->m_CoinAmount, paid);
    swap(&UIControl::m_RandomRewardUI, &UIControl::m_RewardUnlockUI);
}

void LevelResults::BtnUnlockContinue() {
    UIControl* ui = UIControl::Current();
    if (!ui) return;
    if (RewardUnockUI* unlock = screenOf<RewardUnockUI>(ui->m_RewardUnlockUI)) unlock->Continue();
    setScreenShown(ui->m_RewardUnlockUI, false);
    finish();
}

void LevelResults::finish() {
    // Over the main menu the results simply end; on their own they lead to it.
    UIControl* ui = UIControl::Current();
    if (ui && ui->m_MainMenuUI) {
        setScreenShown(ui->m_MainMenuUI, true);
    } else {
        engine().loadScene(kMainMenuScene);
    }
}

void LevelResults::BtnUnlockWatchVideo() {
    UIControl* ui = UIControl::Current();
    RewardUnockUI* unlock = ui ? screenOf<RewardUnockUI>(ui->m_RewardUnlockUI) : nullptr;
    if (!unlock) return;
    unlock->WatchVideo();
    if (m_DataStorage && !m_DataStorage->CheckInternet()) {
        // Offline, the same notice as the win screen's, hidden by it 3 seconds later.
        setScreenShown(ui->m_NoNetworkUI, true);
        if (WinUI* win = screenOf<WinUI>(ui->m_WinUI)) win->invoke("HideNetworkErrorDelayed", WinUI::kNoticeSeconds);
        return;
    }
    offerVideo(ui->m_RewardUnlockUI);
}

void LevelResults::offerVideo(eng::Ref<eng::GameObject> from) {
    if (!m_DataStorage || !m_DataStorage->CheckInternet()) return;
    UIControl* ui = UIControl::Current();
    FreeCoinUI* coins = ui ? screenOf<FreeCoinUI>(ui->m_AddCoinUI) : nullptr;
    if (!coins) {
        eng::logWarning("LevelResults: the scene has no free-coins screen to offer");
        return;
    }
    coins->ReturnTo = from;
    setScreenShown(from, false);
    setScreenShown(ui->m_AddCoinUI, true);
}

} // namespace Quarnel::Skyvane::UI
