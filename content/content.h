#pragma once
// The game's content: shared assets, generated meshes, textures and clips, the object templates,
// the catalogue and the scenes. Data and builders only; behaviour lives in game/.
//
//   auto engine = eng::makeHeadlessEngine();
//   registerContent(*engine);       // once per engine
//   engine->loadScene("MainMenu");  // or kStageScene
namespace eng {
class Engine;
}

namespace Quarnel::Skyvane::Content {
class Library;

// The game opens at the splash, which hands over to the start menu: the menu scene showing the
// start screen. "MainMenu" is the same scene showing the main menu, where runs return to.
inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kStartMenuScene = "StartMenu";
inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kStageScene = "Stage1";

// What registerContent generated for this engine, or null before it ran.
const Library* findLibrary(eng::Engine& engine);
} // namespace Quarnel::Skyvane::Content

// Creates the player data and the catalogue (shared assets that survive scene loads), generates
// every mesh, texture and clip once, and registers the templates and the scenes (the splash, the
// two menu scenes, the stages and the level scene). A second call on the same engine logs a warning and changes nothing.
void registerContent(eng::Engine& engine);
