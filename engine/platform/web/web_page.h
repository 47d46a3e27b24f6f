#pragma once
// What the game asks of the page it runs in (browser build only).

namespace eng::web {

// The device reports a touch screen (navigator.maxTouchPoints), so touch is the input path.
bool pageHasTouch();

// The page's viewport in CSS pixels; the canvas fills it.
void viewportSize(int& width, int& height);

} // namespace eng::web
