#include "engine/platform/sdl/page_view_backend.h"

#ifdef __EMSCRIPTEN__

#include <emscripten/html5.h>

#include "engine/core/log.h"
#include "engine/render/gles3/gles3_render_backend.h"

namespace eng {

namespace {

constexpr const char* kCanvas = "#view";

// Puts `context` current for the scope and the one before back after it: SDL skips a make
// current it believes is already in effect, so its context must be current outside.
class CurrentContext {
public:
    explicit CurrentContext(int context) : previous_(emscripten_webgl_get_current_context()) {
        if (context != previous_) emscripten_webgl_make_context_current(context);
    }
    ~CurrentContext() {
        if (previous_ != emscripten_webgl_get_current_context()) emscripten_webgl_make_context_current(previous_);
    }
    CurrentContext(const CurrentContext&) = delete;
    CurrentContext& operator=(const CurrentContext&) = delete;

private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE previous_;
};

} // namespace

std::unique_ptr<PageViewBackend> PageViewBackend::create() {
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.majorVersion = 2;
    a.minorVersion = 0;
    // Opaque, single-sampled, with a depth buffer and nothing kept between frames: the view
    // clears what it draws.
    a.alpha = false;
    a.depth = true;
    a.stencil = false;
    a.antialias = false;
    a.preserveDrawingBuffer = false;
    a.premultipliedAlpha = true;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &a);
    if (context <= 0) {
        logError(std::string("page: no WebGL 2 context on ") + kCanvas + " (" + std::to_string(context) + ")");
        return nullptr;
    }
    std::unique_ptr<PageViewBackend> b(new PageViewBackend());
    b->context_ = context;
    {
        CurrentContext current(context);
        b->gl_ = GLES3RenderBackend::create();
    }
    if (!b->gl_) return nullptr; // the destructor gives the context up
    return b;
}

PageViewBackend::~PageViewBackend() {
    if (context_ <= 0) return;
    {
        CurrentContext current(context_);
        gl_.reset();
    }
    emscripten_webgl_destroy_context(context_);
}

void PageViewBackend::beginFrame(const FrameSize& size) {
    CurrentContext current(context_);
    const int w = size.viewWidth > 0 ? size.viewWidth : 1;
    const int h = size.viewHeight > 0 ? size.viewHeight : 1;
    if (w != width_ || h != height_) {
        emscripten_set_canvas_element_size(kCanvas, w, h);
        width_ = w;
        height_ = h;
    }
    gl_->beginFrame(FrameSize{w, h, w, h});
}

void PageViewBackend::drawView(const RenderList& list) {
    CurrentContext current(context_);
    gl_->drawView(list);
}

void PageViewBackend::endFrame() {
    CurrentContext current(context_);
    gl_->endFrame();
}

bool PageViewBackend::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    CurrentContext current(context_);
    return gl_->readPixels(rgba, width, height);
}

} // namespace eng

#endif
