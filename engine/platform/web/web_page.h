#pragma once
// What the game asks of the page it runs in (browser build only).

namespace eng::web {

// The device reports a touch screen (navigator.maxTouchPoints), so touch is the input path.
bool pageHasTouch();

// The canvas's size in CSS pixels: the viewport less the safe-area insets the page keeps clear
// (the viewport itself where the page has no canvas yet).
void viewportSize(int& width, int& height);

} // namespace eng::web
