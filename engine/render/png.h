#pragma once
// Screenshots as PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// RGBA8 rows from the top to a PNG file. False (and a log line) on bad input or a write error.
// A path ending in ".ppm" gets the raw RGB pixels as a binary PPM instead, which a script reads
// without an image library (the layout check's colour-vision pass).
bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);

} // namespace eng
