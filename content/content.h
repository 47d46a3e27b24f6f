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

inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kStageScene = "Stage1";
inline constexpr const char* kGalleryScene = "UIGallery";

// What registerContent generated for this engine, or null before it ran.
const Library* findLibrary(eng::Engine& engine);
} // namespace Quarnel::Skyvane::Content

// Creates the player data and the catalogue (shared assets that survive scene loads), generates
// every mesh, texture and clip once, and registers the templates and the scenes "MainMenu",
// "Stage1" and "UIGallery". A second call on the same engine logs a warning and changes nothing.
void registerContent(eng::Engine& engine);
