#pragma once
// The picture a page shows when two canvases are stacked: an opaque one of any size, stretched
// bilinearly to the top one's (as a browser's compositor stretches a canvas to its CSS box),
// under a top one of premultiplied RGBA. Used for screenshots of the page, whose 3D view and
// screens are drawn into different canvases.
#include <cstdint>
#include <vector>

namespace eng {

// `over` (width x height, RGBA8 premultiplied, rows from the top) becomes the composite, opaque.
// `under` is RGBA8 rows from the top, underW x underH; false (and a log line) when a size does
// not match its pixels.
bool compositeOver(const std::vector<std::uint8_t>& under, int underW, int underH, std::vector<std::uint8_t>& over,
                   int width, int height);

} // namespace eng
