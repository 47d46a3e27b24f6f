/*
 * Decides each frame whether the steering hint shows. start() reads the remembered flag, and
 * update() watches the input until the first steer, after which steered_ stays true and the input
 * is no longer read.
 */
#include "game/ui/steer_hint.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/storage/storage_module.h"
#include "game/data/data_storage.h"
#include "game/run/game_control.h"
#include "game/ui/ui_control.h"

namespace Quarnel::Skyvane::UI {

void SteerHint::start() {
    eng::Storage* storage = engine().findModule<eng::Storage>();
    steered_ = storage && storage->store().getInt(SteeredKey, 0) == 1;
    // Sets the hint's visibility at once instead of leaving it to the first frame.
    update();
}

void SteerHint::update() {
    const GameControl* run = GameControl::CurrentGameCotntrol;
    const GameStates state = run ? run->GameState : GameStates::None;
    // Only the run proper steers (the opening does not), and a paused run steers nothing.
    const bool steerable = state == GameStates::Game && !engine().timeHeld();
    if (!steered_ && steerable) {
        const eng::Input* input = engine().findModule<eng::Input>();
        const bool steering = input && (input->unclaimedTouchCount() > 0 || input->getKey(eng::Key::LeftArrow) ||
                                        input->getKey(eng::Key::RightArrow));
        const auto* data = engine().assets().find<DataAssets::DataStorage>();
        // Steering during a replay hides the hint for this component only; the store is untouched,
        // so a later start() can show it again.
        if (steering && data && data->replayHeld()) {
            // A replay steering is the recorded rider, not this one: nothing of it is kept.
            steered_ = true;
        } else if (steering) {
            steered_ = true;
            if (eng::Storage* storage = engine().findModule<eng::Storage>()) {
                storage->store().setInt(SteeredKey, 1);
                storage->store().flush();
            } else {
                eng::logWarning("SteerHint: no store to remember that the rider has steered");
            }
        }
    }
    // Tests the state, not steerable: a held run still in Game keeps its hint.
    setScreenShown(Hint, !steered_ && state == GameStates::Game);
}

} // namespace Quarnel::Skyvane::UI
