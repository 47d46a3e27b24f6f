#pragma once
// What a level's run leaves for the menus: whether it was lost and not ridden again since, so
// "MainMenu" opens on its result screens. A shared asset, like the player data, so it outlives
// the level scene; the run's score and gold stay in the player data until the next run starts.
#include "engine/core/component.h"

namespace Quarnel::Skyvane::UI {

struct LevelOutcome {
    bool ResultsDue = false;
};

// In a level: clears the outcome when the run starts and marks it due once the run is lost.
class LevelOutcomeRecorder : public eng::Component {
public:
    void start() override;
    void update() override;

private:
    bool recorded_ = false;
};

// The engine's outcome, or null (logged) when the content did not register one.
LevelOutcome* levelOutcome(eng::Engine& engine);

} // namespace Quarnel::Skyvane::UI
