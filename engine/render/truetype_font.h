#pragma once
// Bitmap fonts baked from TrueType files (stb_truetype).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/bitmap_font.h"

namespace eng {

// Inclusive codepoint ranges to bake.
using CodepointRanges = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// The bytes of the TrueType file at `path`, or empty with `error` saying why when it cannot be
// opened or read (too many open files, no rights, an I/O error) or stb_truetype cannot parse it.
std::vector<unsigned char> readTrueTypeFile(const std::string& path, std::string& error);

// The pixel height (stb_truetype's: ascent to descent) to bake `filler` at beside `main` baked at
// `pixelHeight`, so that both scripts' letters stand equally tall: the tallest plain letter of each
// (Latin 'H', Arabic alef) is matched, not the em box, whose share of the line differs a lot between
// scripts. `pixelHeight` when a file cannot be read or has neither letter.
float matchedPixelHeight(const std::string& mainPath, const std::string& fillerPath, float pixelHeight);

// A font for 3D text baked from TrueType files (stb_truetype): each character comes from the
// first file that has it, so later files fill in what the first lacks (at matchedPixelHeight). `ranges`
// are the characters to bake: a language font's are those its declaration covers. Null (logged)
// when no file can be read.
std::shared_ptr<BitmapFont> bakeTrueTypeFont(const std::string& name, const std::vector<std::string>& files,
                                             float pixelHeight, const CodepointRanges& ranges);

} // namespace eng
