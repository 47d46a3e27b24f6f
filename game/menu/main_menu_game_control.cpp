/*
 * Sets the menu state, places the selected bike, and from then on only extends the road. Both
 * hooks replace those of GameControl without calling them, so the run's score, life and spawn
 * values are not reset here.
 */
#include "game/menu/main_menu_game_control.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/data/contents.h"
#include "game/data/data_storage.h"

void MainMenuGameControl::start() {
    GameSpeed = 50.0f;
    StartState(GameStates::MainMenu);
    // Tested after speed and state are set, so the menu still has both without a bike.
    if (!m_Contents || !m_DataStorage) {
        eng::logError("MainMenuGameControl: no catalogue or player data; no bike to show");
        return;
    }
    const auto& bikes = m_Contents->m_PlayerBikes;
    int index = m_DataStorage->Bikenum;
    if (index < 0 || index >= static_cast<int>(bikes.size())) {
        eng::logError("Bikenum " + std::to_string(index) + " is outside the catalogue; showing bike 0");
        index = 0;
    }
    // Falling back to index 0 does not help with an empty catalogue, so emptiness is tested before
    // indexing.
    if (bikes.empty() || !bikes[static_cast<std::size_t>(index)].m_Prefab) return;
    eng::GameObject& bike = engine().instantiate(*bikes[static_cast<std::size_t>(index)].m_Prefab);
    bike.transform().setPosition(eng::Vec3(0.0f, -5.0f, 0.0f));
}

// Road only: the menu scene leaves LastBackgroundPart empty, so no background streams; no
// states, no score, no spawning.
void MainMenuGameControl::update() { StreamSegments(); }
