#pragma once
// A baked font atlas kept in a file: its coverage pixels, where the builder packed its custom
// rectangles, and every face's metrics and glyphs. The same fonts bake to the same atlas at every
// start, and baking them (rasterising a thousand glyphs) is most of a headless start, so the
// build bakes it once (app/font_atlas) and a start reads it back.
//
// The file is keyed by everything the bake reads: the ImGui version, the atlas's settings, each
// face's file bytes, size, ranges and options, and carries a hash of its contents. A start whose
// fonts differ, or a damaged file, bakes with ImGui's own builder as before.
#include <imgui.h>

#include <string>

struct ImFontBuilderIO;

namespace eng {

inline constexpr const char* kFontAtlasCacheFile = "font-atlas.bin";

// Writes a built atlas to `path`; false when it is not built or the file cannot be written.
bool writeFontAtlasCache(ImFontAtlas& atlas, const std::string& path);
// A builder that reads the atlas from `path` when it matches, else bakes with stb_truetype.
// One path for the process: the font library is the only atlas that bakes at a start.
const ImFontBuilderIO* cachedFontBuilder(const std::string& path);
// Whether the last build by that builder came from the file.
bool lastBuildReadTheCache();

} // namespace eng
