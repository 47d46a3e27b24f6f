#pragma once
// The GL driver's libraries, loaded on a worker thread while SDL starts. Loading and relocating
// them (Mesa's driver and the LLVM it links, tens of megabytes) is most of what opening the
// window costs; the window's own load then finds them in the process. Only a warm-up: a library
// that is not there is left to SDL, which reports what it cannot open; where SDL or the GL
// dispatcher is told to use another library, or NVIDIA's GLX is installed, Mesa's driver is not
// loaded, since the window may not use it. Nothing may fork while the worker is in the loader (a
// child could inherit its locks), so it runs only beside an SDL_Init that does not autolaunch a
// session bus (NoBusAutolaunch), and is waited for before anything else starts.
#include <thread>

namespace eng {

class GlDriverPreload {
public:
    GlDriverPreload();
    ~GlDriverPreload(); // waits for the worker
    GlDriverPreload(const GlDriverPreload&) = delete;
    GlDriverPreload& operator=(const GlDriverPreload&) = delete;

private:
    std::thread worker_;
};

} // namespace eng
