/*
 * Polls the current run and, once it is lost, queues ShowWin; after that only button presses move
 * things on. Each press first runs the shown screen's own handler, then swaps that screen for its
 * successor, and the last press leaves for the main menu scene. Screens are looked up through
 * UIControl::Current() on every call, so no screen pointer is kept here from one call to the next.
 */
#include "game/ui/level_results.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/data/scene_names.h"
#include "game/run/game_control.h"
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
    setScreenShown(ui->*to, true);
    return true;
}

} // namespace

void LevelResults::start() {
    if (!WaitForRunEnd) ShowWin();
}

void LevelResults::update() {
    // scheduled_ is not cleared again, so a run that stays lost for many frames queues ShowWin
    // once.
    if (!WaitForRunEnd || scheduled_) return;
    const GameControl* run = GameControl::CurrentGameCotntrol;
    if (run && run->GameState == GameStates::Lose) {
        scheduled_ = true;
        invoke("ShowWin", kAfterRunEnd);
    }
}

std::span<const eng::Message> LevelResults::messages() const {
    // update() invokes this method by the same string, so the two must match.
    static constexpr eng::Message kMessages[] = {eng::message<&LevelResults::ShowWin>("ShowWin")};
    return kMessages;
}

void LevelResults::ShowWin() {
    if (!swap(&UIControl::m_LoseUI, &UIControl::m_WinUI)) return;
    // The swap returned true, so a registry exists and Current() is used without another null
    // test.
    setScreenShown(UIControl::Current()->m_InGameUI, false);
    WinUI* win = screenOf<WinUI>(UIControl::Current()->m_WinUI);
    if (!win) {
        eng::logError("LevelResults: the scene has no win screen");
        return;
    }
    win->Restart();
    for (std::size_t k = 0; k < win->m_GoldImages.size(); ++k) {
        // Delays grow with k: images 0, 1 and 2 are due at 0.5, 1.0 and 1.5 seconds.
        win->invoke("ShowGold", kGoldInterval * static_cast<float>(k + 1));
    }
}

void LevelResults::BtnWinContinue() {
    if (UIControl* ui = UIControl::Current()) {
        if (WinUI* win = screenOf<WinUI>(ui->m_WinUI)) win->Continue();
    }
    swap(&UIControl::m_WinUI, &UIControl::m_RandomRewardUI);
}

void LevelResults::BtnRewardContinue() {
    if (UIControl* ui = UIControl::Current()) {
        if (RandomRewardUI* reward = screenOf<RandomRewardUI>(ui->m_RandomRewardUI)) reward->Btn_Continue();
    }
    swap(&UIControl::m_RandomRewardUI, &UIControl::m_RewardUnlockUI);
}

void LevelResults::BtnUnlockContinue() {
    if (UIControl* ui = UIControl::Current()) {
        if (RewardUnockUI* unlock = screenOf<RewardUnockUI>(ui->m_RewardUnlockUI)) unlock->Continue();
    }
    engine().loadScene(kMainMenuScene);
}

} // namespace Quarnel::Skyvane::UI
