#pragma once
// What the run screens' buttons do: each plays "Button1" first, then loads a scene.
#include <string_view>

namespace eng {
class Engine;
}

namespace Quarnel::Skyvane::UI {

inline constexpr std::string_view kMainMenuScene = "MainMenu";
// The one level scene every level button starts.
inline constexpr std::string_view kLevelScene = "LevelDesign_Varnel";

// Loads the active scene again, whatever its name.
void reloadActiveScene(eng::Engine& engine);
void loadMainMenu(eng::Engine& engine);

} // namespace Quarnel::Skyvane::UI
