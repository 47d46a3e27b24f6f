#pragma once
// The frame loop: a blocking loop on the desktop; in a browser the page's animation frames
// drive it (the browser must get control back between frames to draw and deliver events).
#include <functional>

namespace eng {

// Calls step() once a frame until it returns false, then finish() once. On the desktop this
// returns after finish(); in a browser it returns at once without unwinding main's stack, so
// keep everything the two need inside them.
void runMainLoop(std::function<bool()> step, std::function<void()> finish);

} // namespace eng
