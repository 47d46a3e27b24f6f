/*
 * Creates an OpenGL ES 3 context through EGL that draws into its own framebuffer instead of a
 * window. Creation opens a display, picks a config, makes the context current and then builds the
 * colour and depth buffers, since GL calls need a current context. Each handle is stored in the
 * object as soon as it exists, so a failure at any step just returns null and the destructor frees
 * what was made so far.
 */
#include "engine/render/gles3/offscreen_gl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstring>

#include "engine/core/log.h"

namespace eng {

namespace {

// Matches whole names in a space-separated list. A plain substring search would also accept a
// longer name that merely starts with the wanted one, so both neighbours must be a space or an end
// of the list.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name)) {
        // The test against the list's start comes first, so p[-1] is never read before the string.
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
}

// Mesa's surfaceless platform needs no X or Wayland server; else the default display.
EGLDisplay openDisplay(bool& surfaceless) {
    // Querying with no display returns the client extensions, or null where EGL does not support
    // that; hasExtension treats null as an empty list.
    const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (hasExtension(clientExt, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            // A display that does not initialise falls through to the default one below.
            if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) {
                surfaceless = true;
                return d;
            }
        }
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) {
        surfaceless = false;
        return d;
    }
    return EGL_NO_DISPLAY;
}

} // namespace

// On success the new context is current on the calling thread, with its framebuffer bound and the
// viewport covering it.
std::unique_ptr<OffscreenGLContext> OffscreenGLContext::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        logError("offscreen GL context: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    bool surfaceless = false;
    EGLDisplay display = openDisplay(surfaceless);
    if (display == EGL_NO_DISPLAY) {
        logWarning("offscreen GL context: no EGL display available");
        return nullptr;
    }
    // From here on each early return runs the destructor, which needs display_ to be set before it
    // releases anything.
    std::unique_ptr<OffscreenGLContext> c(new OffscreenGLContext());
    c->display_ = display;
    c->width_ = width;
    c->height_ = height;

    // Without a surface the context is made current on its own, and the config asks for no surface
    // type (0). Otherwise it must support pbuffers.
    const bool noSurface = surfaceless || hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                    noSurface ? 0 : EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
        logWarning("offscreen GL context: no EGL config for GL ES 3");
        return nullptr;
    }
    // eglCreateContext makes a context for the API bound at that moment, so this has to come
    // before it.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        logWarning("offscreen GL context: EGL cannot bind GL ES");
        return nullptr;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    c->context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (c->context_ == EGL_NO_CONTEXT) {
        // makeCurrent and the destructor test the handle against null.
        c->context_ = nullptr;
        logWarning("offscreen GL context: cannot create a GL ES 3 context (EGL error " + std::to_string(eglGetError()) + ")");
        return nullptr;
    }
    if (!noSurface) {
        // One pixel is enough: drawing goes to the framebuffer object below, and the pbuffer is
        // there only so that the context can be made current.
        const EGLint pbufferAttribs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        c->surface_ = eglCreatePbufferSurface(display, config, pbufferAttribs);
        if (c->surface_ == EGL_NO_SURFACE) {
            c->surface_ = nullptr;
            logWarning("offscreen GL context: cannot create a pbuffer surface");
            return nullptr;
        }
    }
    if (!c->makeCurrent()) {
        logWarning("offscreen GL context: cannot make the context current");
        return nullptr;
    }

    glGenFramebuffers(1, &c->fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, c->fbo_);
    glGenRenderbuffers(1, &c->color_);
    glBindRenderbuffer(GL_RENDERBUFFER, c->color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, c->color_);
    glGenRenderbuffers(1, &c->depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, c->depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, c->depth_);
    // Sizes or formats the driver cannot handle show up here, as the storage calls above are not
    // checked one by one.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        logWarning("offscreen GL context: the framebuffer is incomplete");
        return nullptr;
    }
    glViewport(0, 0, width, height);
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString returns null on an error, so an empty string takes its place.
    c->renderer_ = r ? r : "";
    return c;
}

OffscreenGLContext::~OffscreenGLContext() {
    if (!display_) return;
    // GL deletes objects in whichever context is current, so this one must be current first. If
    // that fails, the deletes are skipped.
    if (context_ && makeCurrent()) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (color_) glDeleteRenderbuffers(1, &color_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
    }
    // EGL puts off destroying a context or surface that is still current, so both are released
    // first. The thread is left with no current context, and any other one must be made current
    // again before further GL calls.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    if (context_) eglDestroyContext(display_, context_);
    // The display stays initialised: EGL displays are shared per process and another context
    // (a second test) may still use it.
}

// Returns false, without calling EGL, while there is no display or context. With no pbuffer it
// binds the context without a surface, as create arranged.
bool OffscreenGLContext::makeCurrent() {
    if (!display_ || !context_) return false;
    return eglMakeCurrent(display_, surface_ ? surface_ : EGL_NO_SURFACE, surface_ ? surface_ : EGL_NO_SURFACE,
                          context_) == EGL_TRUE;
}

} // namespace eng
