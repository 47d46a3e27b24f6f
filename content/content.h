#pragma once
// The game's content: shared assets, generated meshes, textures and clips, the object templates,
// the catalogue and the scenes. Data and builders only; behaviour lives in game/.
//
//   auto engine = eng::makeHeadlessEngine();
//   registerContent(*engine);       // once per engine
//   engine->loadScene(kMainMenuScene);  // or kStageScene (game/data/scene_names.h)
#include "game/data/scene_names.h"

namespace eng {
class Engine;
}

namespace Quarnel::Skyvane::Content {
class Library;

// What registerContent generated for this engine, or null before it ran.
const Library* findLibrary(eng::Engine& engine);
// The meshes, textures and clips, generated without an engine (no shared state), so a caller
// may make them on a worker thread while the window opens.
Library generateLibrary();
} // namespace Quarnel::Skyvane::Content

// Creates the player data and the catalogue (shared assets that survive scene loads), generates
// every mesh, texture and clip once, and registers the templates and the scenes named in
// game/data/scene_names.h. A second call on the same engine logs a warning and changes nothing.
void registerContent(eng::Engine& engine);
// The same with the assets generateLibrary made.
void registerContent(eng::Engine& engine, Quarnel::Skyvane::Content::Library generated);
