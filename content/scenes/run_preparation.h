#pragma once
// What a run can draw and sound, handed to the renderer for its scene's first frame
// (eng::Render::prepare) and to the sound device (eng::AudioBackend::prepare), so the first
// shield, gate or burst of a run costs its frame no upload and no driver build.
#include <cstddef>

namespace eng {
class Engine;
}

namespace Quarnel::Skyvane::Content {

class Library;

void prepareRun(eng::Engine& engine, const Library& lib, std::size_t stage);

} // namespace Quarnel::Skyvane::Content
