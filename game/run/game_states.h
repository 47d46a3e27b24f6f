#pragma once
// The game's states, from the main menu through a run to its end.
#include <cstdint>

enum class GameStates : std::int32_t {
    None = 0,
    MainMenu = 1,
    Preview = 2,
    GoBehind = 3,
    Game = 4,
    Win = 5,
    Lose = 6,
};

const char* gameStateName(GameStates state);
