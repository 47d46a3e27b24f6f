#include "game/ui/level_outcome.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/data/data_storage.h"
#include "game/run/game_control.h"

namespace Quarnel::Skyvane::UI {

namespace {
// A replay is the same run again: it neither leaves results of its own (its boxes would pay
// again) nor drops those the run itself left.
bool replaying(eng::Engine& engine) {
    const auto* data = engine.assets().find<DataAssets::DataStorage>();
    return data && data->replayHeld();
}
} // namespace

LevelOutcome* levelOutcome(eng::Engine& engine) {
    LevelOutcome* outcome = engine.assets().find<LevelOutcome>();
    if (!outcome) eng::logError("LevelOutcome: the content registered none");
    return outcome;
}

void LevelOutcomeRecorder::start() {
    // A run ridden again leaves nothing to report from the one before.
    if (replaying(engine())) return;
    if (LevelOutcome* outcome = levelOutcome(engine())) outcome->ResultsDue = false;
}

void LevelOutcomeRecorder::update() {
    if (recorded_) return;
    const GameControl* run = GameControl::CurrentGameCotntrol;
    if (!run || run->GameState != GameStates::Lose) return;
    recorded_ = true;
    if (replaying(engine())) return;
    if (LevelOutcome* outcome = levelOutcome(engine())) outcome->ResultsDue = true;
}

} // namespace Quarnel::Skyvane::UI
