#pragma once
#include <cstdint>
// What the game asks of the page it runs in (browser build only).

namespace eng::web {

// The device reports a touch screen (navigator.maxTouchPoints), so touch is the input path.
bool pageHasTouch();

// The canvas's size in CSS pixels: the viewport less the safe-area insets the page keeps clear
// (the viewport itself where the page has no canvas yet).
void viewportSize(int& width, int& height);

// Device pixels per CSS pixel. The canvas is sized in device pixels (SDL's high-DPI window),
// so the drawable the engine renders is the CSS size times this; the 3D view's render scale
// is chosen from that drawable on every resize and rotation.
double devicePixelRatio();

// The page's offline copy has a newer build complete and waiting (the page's shell tracks it);
// takeUpdate hands the page to it and reloads.
bool updateWaiting();
void takeUpdate();
// prefers-reduced-motion: reduce.
bool prefersReducedMotion();
// The document's lang and dir, so a screen reader speaks the game's language and the page's own
// texts run its way.
void setPageLanguage(const char* tag, bool rightToLeft);

// The shown buttons as eng::accessibleButtonsJson writes them, for the page's mirror of real
// HTML buttons; and what the mirror asked since (a screen reader pressed or focused one), by
// button id, 0 for nothing.
void showButtons(const char* json);
std::uint64_t takeMirrorPress();
std::uint64_t takeMirrorFocus();

} // namespace eng::web
