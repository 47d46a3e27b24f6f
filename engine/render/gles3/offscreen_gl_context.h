#pragma once
// A GL ES 3 context without a window.
#include <memory>
#include <string>

namespace eng {

// A GL ES 3 context without a window (EGL, surfaceless or a 1x1 pbuffer; Mesa's software
// renderer where there is no GPU), drawing into a framebuffer of a fixed size, for tests,
// benchmarks and headless screenshots.
class OffscreenGLContext {
public:
    // Null, with one log line, when no EGL display or GL ES 3 context is available.
    static std::unique_ptr<OffscreenGLContext> create(int width, int height);
    ~OffscreenGLContext();
    OffscreenGLContext(const OffscreenGLContext&) = delete;
    OffscreenGLContext& operator=(const OffscreenGLContext&) = delete;

    bool makeCurrent();
    // The framebuffer to render into (pass it to GLES3RenderBackend::setFramebuffer).
    unsigned framebuffer() const { return fbo_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // GL_RENDERER, e.g. "llvmpipe (...)".
    const std::string& renderer() const { return renderer_; }

private:
    OffscreenGLContext() = default;

    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    unsigned fbo_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::string renderer_;
};

} // namespace eng
