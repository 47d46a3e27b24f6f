/*
 * Captures one chosen frame as a picture file by one of two routes. In a window, triggerStage asks
 * the backend for a screenshot and written later asks whether it arrived. Headless, frameBegin
 * opens an offscreen frame, and render writes it out and puts the null backend back.
 */
#include "frame_capture.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/null/null_render_backend.h"
#include "engine/render/render.h"
#include "window_backends.h"

namespace skyvane {

FrameCapture::FrameCapture(std::string path, std::uint64_t frame, bool window, const WindowBackends* backends,
                           std::string noGlWhy)
    : path_(std::move(path)), frame_(frame), window_(window), backends_(backends), noGlWhy_(std::move(noGlWhy)) {}

// Defined here because destroying the unique_ptr needs the full OffscreenFrame type, which the
// header only declares.
FrameCapture::~FrameCapture() = default;

void FrameCapture::frameBegin(eng::Engine& engine) {
    if (window_ || engine.time().frameCount != frame_ || !engine.findModule<eng::Render>()) return;
    if (backends_ && backends_->openOffscreenFrame) offscreen_ = backends_->openOffscreenFrame(engine);
}

void FrameCapture::triggerStage(eng::Engine& engine) {
    if (window_ && engine.time().frameCount == frame_ && backends_) {
        requested_ = backends_->requestScreenshot(engine, path_);
    }
}

void FrameCapture::render(eng::Engine& engine) {
    if (window_ || engine.time().frameCount != frame_) return;
    eng::Render* render = engine.findModule<eng::Render>();
    if (render && offscreen_) {
        written_ = offscreen_->write(engine, path_);
        // Back to drawing nothing: the frames after stay cheap. The GL backend goes while its
        // context is still current.
        render->setBackend(std::make_unique<eng::NullRenderBackend>());
        offscreen_.reset();
        return;
    }
    // Reached when there are no backends, no Render module or no offscreen frame was opened;
    // written_ stays false, so the run exits with code 2.
    eng::logError("screenshot '" + path_ + "': a headless run without a GL context has no pixels" +
                  (noGlWhy_.empty() ? std::string() : " (" + noGlWhy_ + ")"));
}

// Must be asked while the engine still exists. requested_ keeps the answer false if the run ended
// before the chosen frame.
bool FrameCapture::written(eng::Engine& engine) const {
    if (window_) return requested_ && backends_ && backends_->screenshotWritten(engine);
    return written_;
}

} // namespace skyvane
