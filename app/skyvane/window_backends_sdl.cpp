// The window build's backends: SDL's window and video, GL ES (a window's, or a headless
// screenshot's offscreen context) and OpenAL, linked into the game.
#include <GLES3/gl3.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/sdl/ui_gl_renderer.h"
#include "engine/platform/sdl/window_engine.h"
#include "engine/render/gles3/gles3_render_backend.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "skyvane/window_backends.h"

// A headless screenshot draws into an EGL context of its own; a browser has the page's only.
#ifndef __EMSCRIPTEN__
#include "engine/render/gles3/offscreen_gl_context.h"
#endif

namespace {

// The hold leaves as an opaque pointer that the caller owns; releaseVideo casts it back to the
// type that delete needs.
void* holdVideo() { return new eng::SdlVideoHold(); }
void releaseVideo(void* hold) { delete static_cast<eng::SdlVideoHold*>(hold); }

bool requestScreenshot(eng::Engine& engine, const std::string& path) {
    auto* platform = engine.findModule<eng::SdlPlatform>();
    if (platform) platform->requestScreenshot(path);
    // True means the request reached a platform, not that a file exists yet; screenshotWritten
    // answers that.
    return platform != nullptr;
}

bool screenshotWritten(const eng::Engine& engine) {
    const auto* platform = engine.findModule<eng::SdlPlatform>();
    return platform && platform->screenshotsWritten() > 0;
}

#ifndef __EMSCRIPTEN__
class GLOffscreenFrame final : public skyvane::OffscreenFrame {
public:
    // The context comes first because creating GL objects needs one. Render gets the backend only
    // after both steps that can fail, so a null return leaves Render as it was. A missing UI
    // module is no failure: the frame is then drawn without it.
    static std::unique_ptr<skyvane::OffscreenFrame> open(eng::Engine& engine) {
        eng::Render* render = engine.findModule<eng::Render>();
        if (!render) return nullptr;
        auto frame = std::unique_ptr<GLOffscreenFrame>(new GLOffscreenFrame());
        frame->context_ = eng::OffscreenGLContext::create(render->width(), render->height());
        if (!frame->context_) return nullptr;
        auto backend = eng::GLES3RenderBackend::create();
        if (!backend) return nullptr;
        backend->setFramebuffer(frame->context_->framebuffer());
        render->setBackend(std::move(backend));
        if (eng::UI* ui = engine.findModule<eng::UI>()) frame->ui_ = eng::UiGLRenderer::create(*ui);
        return frame;
    }

    ~GLOffscreenFrame() override {
        // The UI renderer's GL objects belong to this context, which may no longer be the current
        // one. A write that reached its end has already emptied ui_, so this serves a frame
        // dropped before that.
        if (context_ && ui_) {
            context_->makeCurrent();
            ui_.reset();
        }
    }

    bool write(eng::Engine& engine, const std::string& path) override {
        eng::Render* render = engine.findModule<eng::Render>();
        if (!render) return false;
        if (!context_->makeCurrent()) {
            eng::logError("screenshot '" + path + "': the offscreen GL context cannot be made current");
            return false;
        }
        if (ui_) {
            // Bound explicitly so that the UI lands on the offscreen image whatever framebuffer
            // the 3D pass left bound.
            glBindFramebuffer(GL_FRAMEBUFFER, context_->framebuffer());
            ui_->render();
        }
        glFinish();
        const bool written = render->screenshot(path);
        if (written) eng::logInfo("screenshot: " + path + " (offscreen, " + context_->renderer() + ")");
        // Freed while the context is current; a second write would therefore draw no UI.
        ui_.reset();
        return written;
    }

private:
    GLOffscreenFrame() = default;
    // Declared before ui_ so that it outlives it: members are destroyed in reverse order.
    std::unique_ptr<eng::OffscreenGLContext> context_;
    std::unique_ptr<eng::UiGLRenderer> ui_;
};
#endif

// Without the offscreen class, openOffscreenFrame keeps its null default, so callers must test the
// pointer before calling it.
const skyvane::WindowBackends kBackends{
    .holdVideo = holdVideo,
    .releaseVideo = releaseVideo,
    .makeWindowEngine = eng::makeWindowEngine,
    .defaultDataDirectory = eng::defaultDataDirectory,
    .requestScreenshot = requestScreenshot,
    .screenshotWritten = screenshotWritten,
#ifndef __EMSCRIPTEN__
    .openOffscreenFrame = GLOffscreenFrame::open,
#endif
};

} // namespace

namespace skyvane {

const WindowBackends* windowBackends(std::string& why) {
    why.clear();
    return &kBackends;
}

} // namespace skyvane
