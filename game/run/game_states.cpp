/*
 * Maps a state to a fixed string; a value that matches no case, such as 7, leaves the switch and
 * yields "Unknown".
 */
#include "game/run/game_states.h"

const char* gameStateName(GameStates state) {
    switch (state) {
    case GameStates::None: return "None";
    case GameStates::MainMenu: return "MainMenu";
    case GameStates::Preview: return "Preview";
    case GameStates::GoBehind: return "GoBehind";
    case GameStates::Game: return "Game";
    case GameStates::Win: return "Win";
    case GameStates::Lose: return "Lose";
    }
    return "Unknown";
}
