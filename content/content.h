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
// What the clips are made for: a backend that sounds them, or one that only keeps their time
// (the null backend of a headless start), which needs their lengths and none of their samples.
enum class ClipDetail { Samples, LengthsOnly };
// What the textures are made for: a renderer that samples them, or one that draws nothing (the
// null backend of a headless start without a screenshot), which needs their sizes only.
enum class PictureDetail { Pixels, SizesOnly };
// The meshes, textures and clips, generated without an engine (no shared state), so a caller
// may make them on a worker thread while the window opens. The clips are synthesised on a
// thread of their own meanwhile, where there are threads.
Library generateLibrary(ClipDetail clips = ClipDetail::Samples, PictureDetail pictures = PictureDetail::Pixels);
} // namespace Quarnel::Skyvane::Content

// Creates the player data and the catalogue (shared assets that survive scene loads), generates
// every mesh, texture and clip once, and registers the templates and the scenes named in
// game/data/scene_names.h. A second call on the same engine logs a warning and changes nothing.
void registerContent(eng::Engine& engine);
// The same with the assets generateLibrary made.
void registerContent(eng::Engine& engine, Quarnel::Skyvane::Content::Library generated);
