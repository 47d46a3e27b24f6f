#pragma once
// The GL driver's libraries, loaded on a worker thread before the window opens. Loading and
// relocating them (Mesa's driver and the LLVM it links, tens of megabytes) is most of what
// SDL_CreateWindow costs; SDL_Init, the content and the atlas run meanwhile. The window's own
// load then finds them already in the process. Only a warm-up: a library that is not there is
// left to SDL, which reports what it cannot open.
namespace eng {

// Starts the worker (once; later calls do nothing).
void preloadGlDriver();
// Waits for it, if it was started; SdlPlatform calls this before it opens the window.
void finishGlDriverPreload();

} // namespace eng
