#pragma once
// The browser's 3D view: drawn into a WebGL canvas of its own (`#view`, under SDL's canvas)
// at the render scale's size, and stretched to the page by CSS, so the browser's compositor
// scales it up and no WebGL pass does. Scaling in Chromium's software WebGL held the page to
// about 0.65 of its frames at 3 device pixels per CSS pixel; a canvas the compositor stretches
// costs nothing measurable there. The screens draw into SDL's canvas, transparent, at device
// pixels, so they stay sharp.
//
// Two contexts share no GL objects: everything the GL backend makes (meshes, textures,
// programs) lives in this canvas's context, and everything the UI renderer makes (ImGui's
// programs and buffers, the font atlas, the screens' pictures) in SDL's. Each call here makes
// this context current first; the platform makes SDL's current again before the screens.
#include <memory>

#include "engine/render/render_backend.h"

namespace eng {

class GLES3RenderBackend;

class PageViewBackend final : public RenderBackend {
public:
    // Null (logged) when the page has no `#view` canvas or WebGL 2 there.
    static std::unique_ptr<PageViewBackend> create();
    ~PageViewBackend() override;
    PageViewBackend(const PageViewBackend&) = delete;
    PageViewBackend& operator=(const PageViewBackend&) = delete;

    const char* name() const override { return "gles3 (page view)"; }
    // The view's pixels are the canvas's: it is resized to them, and nothing is scaled here.
    void beginFrame(const FrameSize& size) override;
    void drawView(const RenderList& list) override;
    void endFrame() override;
    // The 3D view alone, at its own size (the screens are in the other canvas).
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

private:
    PageViewBackend() = default;

    int context_ = 0; // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    int width_ = 0;   // the canvas's pixels
    int height_ = 0;
    std::unique_ptr<GLES3RenderBackend> gl_;
};

} // namespace eng
