#pragma once
// What the run screens' buttons do: each plays "Button1" first, then loads a scene.

namespace eng {
class Engine;
}

namespace Quarnel::Skyvane::UI {

// Loads the active scene again, whatever its name.
void reloadActiveScene(eng::Engine& engine);
void loadMainMenu(eng::Engine& engine);

} // namespace Quarnel::Skyvane::UI
