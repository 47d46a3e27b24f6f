/*
 * Takes one picture of the running game at a chosen frame, by one of two routes fixed at
 * construction. With a window, the trigger stage asks the platform for the picture, and the
 * platform's own count later tells whether it was written. Without one, the start of the frame
 * swaps a GL backend into the renderer, and the render step draws the UI, saves the picture and
 * puts a null backend back. Both routes compare the engine's frame count with the same stored
 * number.
 */
#include "frame_capture.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/null/null_render_backend.h"
#include "engine/render/render.h"

// A headless screenshot draws into an EGL context of its own; a browser has the page's only.
#if defined(SKYVANE_HAS_WINDOW) && !defined(__EMSCRIPTEN__)
#define SKYVANE_OFFSCREEN 1
#endif

#ifdef SKYVANE_HAS_WINDOW
#include <GLES3/gl3.h>

#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/sdl/ui_gl_renderer.h"
#include "engine/render/gles3/gles3_render_backend.h"
#include "engine/ui/ui.h"
#endif
#ifdef SKYVANE_OFFSCREEN
#include "engine/render/gles3/offscreen_gl_context.h"
#endif

namespace skyvane {

// Members are destroyed in reverse order, so the UI renderer goes before the context its GL
// objects live in.
struct FrameCapture::Offscreen {
#ifdef SKYVANE_OFFSCREEN
    std::unique_ptr<eng::OffscreenGLContext> context;
    std::unique_ptr<eng::UiGLRenderer> ui;
#endif
};

FrameCapture::FrameCapture(std::string path, std::uint64_t frame, bool window)
    : path_(std::move(path)), frame_(frame), window_(window) {}

// Matters when the run ends between the frame's start and its render step, which normally frees
// all this. GL deletes objects in the current context, hence makeCurrent first.
FrameCapture::~FrameCapture() {
#ifdef SKYVANE_OFFSCREEN
    if (offscreen_ && offscreen_->context) {
        offscreen_->context->makeCurrent();
        offscreen_->ui.reset();
    }
#endif
}

void FrameCapture::frameBegin(eng::Engine& engine) {
    if (window_ || engine.time().frameCount != frame_) return;
    eng::Render* render = engine.findModule<eng::Render>();
    if (!render) return;
#ifdef SKYVANE_OFFSCREEN
    offscreen_ = std::make_unique<Offscreen>();
    offscreen_->context = eng::OffscreenGLContext::create(render->width(), render->height());
    if (!offscreen_->context) return;
    auto backend = eng::GLES3RenderBackend::create();
    if (!backend) return;
    backend->setFramebuffer(offscreen_->context->framebuffer());
    render->setBackend(std::move(backend));
    if (eng::UI* ui = engine.findModule<eng::UI>()) offscreen_->ui = eng::UiGLRenderer::create(*ui);
#endif
}

void FrameCapture::triggerStage(eng::Engine& engine) {
#ifdef SKYVANE_HAS_WINDOW
    if (window_ && engine.time().frameCount == frame_) {
        if (auto* platform = engine.findModule<eng::SdlPlatform>()) {
            platform->requestScreenshot(path_);
            requested_ = true;
        }
    }
#else
    (void)engine;
#endif
}

void FrameCapture::render(eng::Engine& engine) {
    if (window_ || engine.time().frameCount != frame_) return;
    eng::Render* render = engine.findModule<eng::Render>();
#ifdef SKYVANE_OFFSCREEN
    if (render && offscreen_ && offscreen_->context && offscreen_->context->makeCurrent()) {
        if (offscreen_->ui) {
            glBindFramebuffer(GL_FRAMEBUFFER, offscreen_->context->framebuffer());
            offscreen_->ui->render();
        }
        // Waits until the GL commands issued so far are complete before the picture is taken.
        glFinish();
        written_ = render->screenshot(path_);
        if (written_) eng::logInfo("screenshot: " + path_ + " (offscreen, " + offscreen_->context->renderer() + ")");
        // Back to drawing nothing: the frames after stay cheap.
        offscreen_->ui.reset();
        // The GL backend is replaced while its context still exists; the context goes last.
        render->setBackend(std::make_unique<eng::NullRenderBackend>());
        offscreen_.reset();
        return;
    }
#endif
    (void)render;
    // Reached when the build has no offscreen GL, there is no render module, or the context could
    // not be created or made current.
    eng::logError("screenshot '" + path_ + "': a headless run without a GL context has no pixels");
}

bool FrameCapture::written(eng::Engine& engine) const {
#ifdef SKYVANE_HAS_WINDOW
    if (window_) {
        const auto* platform = engine.findModule<eng::SdlPlatform>();
        return requested_ && platform && platform->screenshotsWritten() > 0;
    }
#endif
    (void)engine;
    return written_;
}

} // namespace skyvane
