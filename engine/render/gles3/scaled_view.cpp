/*
 * Keeps an offscreen colour texture and depth buffer for a 3D view and stretches the finished
 * picture over another framebuffer. ensure comes first each time: it makes or reuses the target
 * and, when making one, chooses between blit and draw; present follows that choice. A failure is
 * remembered in failed_, after which ensure returns false without touching GL.
 */
#include "engine/render/gles3/scaled_view.h"

#include <GLES3/gl3.h>

#include <string>

#include "engine/core/log.h"

namespace eng {

namespace {

// Vertices 0, 1, 2 at (0,0), (4,0), (0,4) in units of half the screen: one triangle holding
// the whole screen, so no pixel is shaded twice along a diagonal.
const char* const kVertex = R"(
out highp vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1));
    vUv = p * 0.5;
    gl_Position = vec4(p - 1.0, 0.0, 1.0);
}
)";

// On screen vUv runs from 0 to 1: p = 2 gives clip coordinate 1 and vUv 1, while the far corners
// at p = 4 lie outside the view at clip 3 with vUv 2.
const char* const kFragment = R"(
precision mediump float;
in highp vec2 vUv;
uniform sampler2D uView;
out vec4 fragColor;
void main() { fragColor = texture(uView, vUv); }
)";

// The version line has to come first in a shader, so it is put before the body. Compile status is
// not read here: a shader that did not compile makes the link fail, which buildProgram checks.
GLuint compileShader(GLenum type, bool gles, const char* body) {
    const std::string source = std::string(gles ? "#version 300 es\n" : "#version 330 core\n") + body;
    const GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    return s;
}

} // namespace

ScaledView::~ScaledView() {
    freeTarget();
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void ScaledView::fail(const char* why) {
    if (!failed_) logError(std::string("gles3: ") + why + "; the 3D view is drawn at full size");
    failed_ = true;
    // With the target gone fbo_ is 0, so present returns at once.
    freeTarget();
}

bool ScaledView::buildProgram(bool gles) {
    const GLuint vs = compileShader(GL_VERTEX_SHADER, gles, kVertex);
    const GLuint fs = compileShader(GL_FRAGMENT_SHADER, gles, kFragment);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Only marks the shaders for deletion; they live on while attached to the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof(log) - 1, nullptr, log);
        logError(std::string("gles3: the view's scaling pass does not link: ") + log);
        return false;
    }
    // glUniform1i sets the program in use. Unit 0 matches the GL_TEXTURE0 that present binds the
    // target to.
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uView"), 0);
    // A core profile draws nothing without a vertex array bound, even when no attribute is read.
    glGenVertexArrays(1, &vao_);
    return true;
}

// Making a target leaves it bound, but reusing one binds nothing, so the caller binds
// framebuffer() itself.
bool ScaledView::ensure(unsigned screen, int width, int height, bool gles) {
    if (failed_) return false;
    if (fbo_ && width_ == width && height_ == height) return true;
    blit_ = !preferDraw_;
    if (blit_) {
        GLint sampleBuffers = 0;
        // GL_SAMPLE_BUFFERS describes the bound draw framebuffer, so the screen is bound before
        // asking.
        glBindFramebuffer(GL_FRAMEBUFFER, screen);
        glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
        blit_ = sampleBuffers == 0;
    }
    if (!blit_ && !program_ && !buildProgram(gles)) {
        fail("no scaling pass");
        return false;
    }
    // glTexStorage2D fixes a texture's size for good, so a new size needs new objects. The program
    // does not depend on the size and is kept.
    freeTarget();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The default wrap repeats, which would blend pixels at one edge with those of the opposite
    // edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        fail("no framebuffer for a scaled 3D view");
        return false;
    }
    // Recorded only once the framebuffer is complete, so a matching size means a usable target.
    width_ = width;
    height_ = height;
    return true;
}

void ScaledView::present(unsigned framebuffer, int width, int height) {
    if (!fbo_) return;
    if (blit_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        // Colour only: GL refuses a linear filter when depth is blitted too.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    // State left by the view could drop or blend the triangle's pixels, so it is turned off here.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Unbound, so the next frame's view, drawing into it, never has it on a sampler.
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
}

void ScaledView::freeTarget() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second call harmless, and ensure sees that it has to build a target.
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

} // namespace eng
