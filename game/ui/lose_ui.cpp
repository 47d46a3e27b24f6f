/*
 * Rewrites the finished run's numbers from the player data every frame the screen updates, and
 * asks the replay director whether they belong to a replay. That answer drives the replay label,
 * the best score shown and the new-best mark.
 */
#include "game/ui/lose_ui.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/data/data_storage.h"
#include "game/replay/replay_director.h"
#include "game/run/game_control.h"
#include "game/ui/number_text.h"
#include "game/ui/screen_actions.h"

namespace Quarnel::Skyvane::UI {

void LoseUI::onEnable() {
    if (m_DataStorage) update();
}

void LoseUI::update() {
    if (!m_DataStorage) {
        if (!warned_) eng::logError("LoseUI on '" + gameObject().name() + "' has no player data to show");
        warned_ = true;
        return;
    }
    const auto* director = engine().findModule<Replay::ReplayDirector>();
    // Without a director the run counts as the player's own.
    const bool replay = director && director->shownRunReplayed();
    if (m_ReplayLabel && m_ReplayLabel->activeSelf() != replay) m_ReplayLabel->setActive(replay);
    writeInt(m_ScoreText, m_DataStorage->Score);
    writeInt(m_GemText, m_DataStorage->TempGold);
    // A replay's score is the recording's: the best stays this player's own, and is no new best.
    writeInt(HighScoreText, replay ? m_DataStorage->ownHighScore()
                                   : std::max(m_DataStorage->HighScore, m_DataStorage->Score));
    if (NewBest) {
        const GameControl* run = GameControl::CurrentGameCotntrol;
        // Compared with the best at the run's start, because the stored one may already include
        // this run: from 100, a score of 120 still beats 100 after the store reads 120, and a tie
        // is not a new best.
        const bool beaten = !replay && run && m_DataStorage->Score > run->HighScoreAtStart;
        if (NewBest->activeSelf() != beaten) NewBest->setActive(beaten);
    }
}

void LoseUI::Retry() { reloadActiveScene(engine()); }

void LoseUI::Exit() { loadMainMenu(engine()); }

} // namespace Quarnel::Skyvane::UI
