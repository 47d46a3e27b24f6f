#include "game/ui/level_outcome.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/run/game_control.h"

namespace Quarnel::Skyvane::UI {

LevelOutcome* levelOutcome(eng::Engine& engine) {
    LevelOutcome* outcome = engine.assets().find<LevelOutcome>();
    if (!outcome) eng::logError("LevelOutcome: the content registered none");
    return outcome;
}

void LevelOutcomeRecorder::start() {
    // A run ridden again leaves nothing to report from the one before.
    if (LevelOutcome* outcome = levelOutcome(engine())) outcome->ResultsDue = false;
}

void LevelOutcomeRecorder::update() {
    if (recorded_) return;
    const GameControl* run = GameControl::CurrentGameCotntrol;
    if (!run || run->GameState != GameStates::Lose) return;
    recorded_ = true;
    if (LevelOutcome* outcome = levelOutcome(engine())) outcome->ResultsDue = true;
}

} // namespace Quarnel::Skyvane::UI
