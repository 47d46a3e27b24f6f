#pragma once
// The target a 3D view drawn below the screen's resolution goes into, and the pass that scales
// it up onto the screen with bilinear filtering. In a browser that pass is a draw: one triangle
// over the whole screen, one fetch a pixel, no blending or depth, since a scaling blit costs
// Chromium's software WebGL far more than a draw of the same pixels (with the draw the page drew
// 1.4-3x the frames at 3 device pixels per CSS pixel). Elsewhere it is a blit, the fastest path
// of Mesa's software driver, except into a multisampled screen, which a scaling blit cannot write.
namespace eng {

class ScaledView {
public:
    ScaledView() = default;
    ~ScaledView();
    ScaledView(const ScaledView&) = delete;
    ScaledView& operator=(const ScaledView&) = delete;

    // A target of width x height with a depth buffer, made on first use and remade when the
    // size changes, for scaling onto `screen`; false (logged once) when the driver refuses it,
    // and from then on.
    bool ensure(unsigned screen, int width, int height, bool gles);
    unsigned framebuffer() const { return fbo_; }
    // Scales the target up over the whole of `framebuffer` (width x height), bound after. The
    // draw leaves the program, depth test, blending, culling and scissor changed.
    void present(unsigned framebuffer, int width, int height);
    bool failed() const { return failed_; }
    // The draw wherever a blit would do too (the browser's choice; tests of the draw).
    // Takes effect as the next target is made: at once, since the current one is given up.
    void preferDraw(bool on) {
        preferDraw_ = on;
        width_ = height_ = 0;
    }

private:
    bool buildProgram(bool gles);
    void freeTarget();
    void fail(const char* why);

    unsigned fbo_ = 0;
    unsigned color_ = 0; // a texture, sampled by the pass
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    unsigned program_ = 0;
    unsigned vao_ = 0; // empty: the triangle comes from gl_VertexID
#ifdef __EMSCRIPTEN__
    bool preferDraw_ = true;
#else
    bool preferDraw_ = false;
#endif
    bool blit_ = true;
    bool failed_ = false;
};

} // namespace eng
