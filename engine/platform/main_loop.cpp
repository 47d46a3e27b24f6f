#include "engine/platform/main_loop.h"

#include <memory>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__
namespace {
struct Loop {
    std::function<bool()> step;
    std::function<void()> finish;
    bool drawn = false;
};

// The page hears of the first frame (it hides its loading bar then, and load timing reads it)
// and of the end, after which it shows a page of its own instead of a frozen canvas.
void runOnce(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (loop->step()) {
        if (!loop->drawn) {
            loop->drawn = true;
            EM_ASM({
                if (Module.onFirstFrame) Module.onFirstFrame();
            });
        }
        return;
    }
    emscripten_cancel_main_loop();
    std::unique_ptr<Loop> owned(loop);
    owned->finish();
    EM_ASM({
        if (Module.onGameEnded) Module.onGameEnded();
    });
}
} // namespace

void runMainLoop(std::function<bool()> step, std::function<void()> finish) {
    auto* loop = new Loop{std::move(step), std::move(finish)};
    // 0 fps: one call per animation frame; the final 1 leaves main here, never to return.
    emscripten_set_main_loop_arg(&runOnce, loop, 0, 1);
}
#else
void runMainLoop(std::function<bool()> step, std::function<void()> finish) {
    while (step()) {
    }
    finish();
}
#endif

} // namespace eng
