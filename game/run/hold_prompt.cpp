/*
 * Each update tells the away hold whether the run may be held, then matches the prompt screen to
 * the hold's answer.
 */
#include "game/run/hold_prompt.h"

#include "engine/core/engine.h"
#include "engine/platform/away_hold.h"
#include "game/run/game_control.h"
#include "game/ui/pause_ui.h"

namespace {
bool runGoesOn(GameStates state) {
    return state == GameStates::Preview || state == GameStates::GoBehind || state == GameStates::Game;
}
} // namespace

void HoldPrompt::update() {
    eng::AwayHold* hold = engine().findModule<eng::AwayHold>();
    if (!hold) return;
    const GameControl* run = GameControl::CurrentGameCotntrol;
    // A paused run already waits for the player, with a dialog of its own.
    hold->setHoldable(run && runGoesOn(run->GameState) && !Quarnel::Skyvane::UI::PauseUI::Paused());
    // setActive is called only when screen and hold disagree; without a Screen the hold still
    // works.
    if (eng::GameObject* screen = Screen.get(); screen && screen->activeSelf() != hold->held()) {
        screen->setActive(hold->held());
    }
}

void HoldPrompt::onDestroy() {
    // No later update would withdraw the flag, so it is cleared here.
    if (eng::AwayHold* hold = engine().findModule<eng::AwayHold>()) hold->setHoldable(false);
}
