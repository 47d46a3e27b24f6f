#pragma once
// The menu scene's run controller: the selected bike stands on a road that keeps rolling toward
// the viewer. Being a GameControl, everything that reads the run controller works unchanged; the
// state stays MainMenu, so the bike reads no input and nothing is spawned.
#include "game/run/game_control.h"

class MainMenuGameControl : public GameControl {
public:
    void start() override;
    void update() override;
};
