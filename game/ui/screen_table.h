#pragma once
// Every screen, one row each: its object name, its layer (screens draw in layer order, higher on
// top), whether it keeps the touches that land on it, the registry field that holds it (none for
// a screen the registry does not name), where the layout check shows it, and whether the keys
// ride there. The builders take
// their layer and modality from here (`screenRow("Name")`, checked when the game compiles), the
// trace lists the registry's screens in this order, and `skyvane --list-screens` prints the rows
// for scripts/screens-check.
#include <string_view>

#include "game/ui/ui_control.h"

namespace Quarnel::Skyvane::UI {

// A modal screen (a dialog) keeps every touch on what it draws from the screens below it.
enum class Modality { Plain, Modal };

struct ScreenRow {
    const char* name;
    int layer;
    Modality modality;
    eng::Ref<eng::GameObject> UIControl::*field; // null: not in the registry
    // The layout check: the scenes it is shown in (space separated; none: not checked alone), the
    // screens it is shown over there (each a case of its own), or true to check the scene as it
    // opens rather than the screen alone.
    const char* checkScenes = "";
    const char* checkOver = "";
    bool checkOpening = false;
    // The arrows and Space steer and jump on it, so its buttons stay out of the keyboard's path
    // (Escape still reaches its back key).
    bool keysRide = false;
};

// clang-format off
inline constexpr ScreenRow kScreens[] = {
    // The registry's screens, in the order the trace lists them.
    {"InGameUI",       0,  Modality::Plain, &UIControl::m_InGameUI,       "Stage1 Stage2 Stage3 Stage4 LevelDesign_Varnel", "", false, true},
    {"MainMenuUI",     0,  Modality::Plain, &UIControl::m_MainMenuUI,     "MainMenu"},
    {"LoseUI",         1,  Modality::Plain, &UIControl::m_LoseUI,         "Stage1 LevelDesign_Varnel"},
    // The result screens sit above the run's screens and the shops.
    {"WinUI",          5,  Modality::Modal, &UIControl::m_WinUI,          "Rewards"},
    {"RewardUnlockUI", 5,  Modality::Modal, &UIControl::m_RewardUnlockUI, "Rewards"},
    {"BikesUI",        2,  Modality::Plain, &UIControl::m_BikesUI,        "MainMenu"},
    {"StagesUI",       2,  Modality::Plain, &UIControl::m_StagesUI,       "MainMenu"},
    // Runs along the bottom edge over every result screen.
    {"NoNetworkUI",    15, Modality::Modal, &UIControl::m_NoNetworkUI,    "Rewards", "WinUI RandomRewardUI"},
    {"RandomRewardUI", 5,  Modality::Modal, &UIControl::m_RandomRewardUI, "Rewards"},
    {"LevelsUI",       0,  Modality::Plain, &UIControl::m_LevelsUI,       "StartMenu"},
    {"StartUI",        0,  Modality::Plain, &UIControl::m_StartUI,        "StartMenu"},
    {"AddCoinUI",      3,  Modality::Modal, &UIControl::m_AddCoinUI,      "MainMenu"},
    // The run's pause, over its in-run screen (a paused run is never held as well).
    {"PauseUI",        4,  Modality::Modal, &UIControl::m_PauseUI,        "Stage1 LevelDesign_Varnel", "InGameUI"},
    // Over the main menu (which it hides) or over a run's pause (which stays beneath).
    {"SettingsUI",     5,  Modality::Modal, &UIControl::m_SettingsUI,     "MainMenu"},
    // Screens the registry does not name.
    // The question over the start screen; the fade over everything.
    {"RateQuestionUI", 5,  Modality::Modal, nullptr,                      "StartMenu", "StartUI"},
    {"SteerHintUI",    2,  Modality::Plain, nullptr},
    // The ghost's chip, over the road under every other run screen; shown only by a ghost out of view.
    {"GhostMarkerUI",  0,  Modality::Plain, nullptr},
    {"HoldPrompt",     3,  Modality::Plain, nullptr},
    {"Transition",     20, Modality::Plain, nullptr},
    {"SplashUI",       0,  Modality::Plain, nullptr,                      "Splash", "", true},
    {"UIGallery",      0,  Modality::Plain, nullptr,                      "UIGallery", "", true},
};
// clang-format on

// The row of a screen, at compile time: a name without a row does not compile.
consteval const ScreenRow& screenRow(std::string_view name) {
    for (const ScreenRow& row : kScreens) {
        if (name == row.name) return row;
    }
    throw "a screen needs its row in kScreens (game/ui/screen_table.h)";
}

} // namespace Quarnel::Skyvane::UI
