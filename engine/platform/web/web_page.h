#pragma once
// What the game asks of the page it runs in (browser build only).

namespace eng::web {

// The device reports a touch screen (navigator.maxTouchPoints), so touch is the input path.
bool pageHasTouch();

// The browser reports prefers-reduced-motion: reduce.
bool pagePrefersReducedMotion();

// The canvas's size in CSS pixels: the viewport less the safe-area insets the page keeps clear
// (the viewport itself where the page has no canvas yet).
void viewportSize(int& width, int& height);

// Device pixels per CSS pixel. The canvas is sized in device pixels (SDL's high-DPI window),
// so the drawable the engine renders is the CSS size times this; the 3D view's render scale
// is chosen from that drawable on every resize and rotation.
double devicePixelRatio();

} // namespace eng::web
