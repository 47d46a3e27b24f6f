/*
 * Turns render lists into GL draws. Set-up builds the shader variants and the shared buffers;
 * after that a frame is beginFrame, a drawView for each view, then endFrame. drawView streams the
 * view's matrices and quads into two buffers, then walks the commands, fetching meshes and
 * textures from caches that upload on a miss. Cached copies of GL state let it skip redundant
 * calls, so code here that changes such state must update its copy too; beginFrame discards them
 * all. The GL context must be current throughout, destruction included.
 */
#include "engine/render/gles3/gles3_render_backend.h"

// Index: each section starts at its "// ---- Name" line.
//   GL helpers        shader compile, blend modes (file-local)
//   Set-up            create, init (program, instance and quad buffers, the white texture), teardown
//   Uploads           meshes, textures (GLTextureCache), the shared quad index buffer
//   Frames            beginFrame, material state and uniforms, drawView, endFrame
//   Caches            the sweep of gone meshes and textures, readPixels

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gles3/gles3_shaders.h"

namespace eng {

// ---- GL helpers ---------------------------------------------------------------------------------

namespace {

static_assert(sizeof(QuadVertex) == 24, "QuadVertex is uploaded as is");
static_assert(sizeof(Mat4) == 64, "instance matrices are uploaded as is");

constexpr std::size_t kMaxQuadsPerDraw = 16384; // 65536 vertices: 16-bit indices
// At 60 frames a second this is a sweep about every 5 seconds.
constexpr std::uint64_t kSweepEveryFrames = 300;

// The interleaved form mesh() packs a mesh's separate arrays into: 12 + 12 + 8 + 4 = 36 bytes. The
// attribute pointers there take their offsets from these fields.
struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};
static_assert(sizeof(GpuVertex) == 36, "tight vertex layout");

// With a buffer bound, GL reads the pointer argument of its attribute calls as a byte offset into
// that buffer.
const void* byteOffset(std::size_t n) { return reinterpret_cast<const void*>(n); }

// Leaves the compile status unread, since asking for it can make the driver finish the work on the
// spot. finishProgram asks later, and only when a link has failed.
unsigned compile(GLenum type, const std::string& source) {
    const GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    return s;
}

// Logs a shader's compile errors; true when it compiled.
bool compiled(GLuint s, const char* what) {
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
    logError(std::string("gles3: ") + what + " shader does not compile: " + log);
    return false;
}

// Colours arrive without alpha multiplied in, so the blend factor does it. A source of 1.0 with
// alpha 0.25 over 0.5 gives 0.25 + 0.375 = 0.625 as Alpha and 0.25 + 0.5 = 0.75 as Additive.
void setBlend(BlendMode mode) {
    switch (mode) {
    case BlendMode::Opaque: glDisable(GL_BLEND); break;
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // The destination alpha stays 1, so screenshots and a browser canvas stay opaque.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    }
}

} // namespace

// ---- Set-up -------------------------------------------------------------------------------------

std::unique_ptr<GLES3RenderBackend> GLES3RenderBackend::create(ProgramBinaries* binaries) {
    std::unique_ptr<GLES3RenderBackend> b(new GLES3RenderBackend(binaries));
    // On failure the destructor runs here and deletes whatever init had made; GL ignores the names
    // that are still 0.
    if (!b->init()) return nullptr;
    return b;
}

bool GLES3RenderBackend::init() {
    // glGetString returns null when no context is current, which makes it a cheap test before any
    // other GL call.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        logError("gles3: no current GL context");
        return false;
    }
    // Desktop GL version strings lack these words. The flag picks the shader dialect and is passed
    // on to the scaled view.
    gles_ = std::strstr(version, "OpenGL ES") != nullptr;
    // Every program is compiled and linked before any status is asked for, so a driver that
    // compiles on threads (GL_KHR_parallel_shader_compile) builds them side by side, and the
    // rest of the set-up goes on meanwhile.
    for (unsigned v = 0; v < gles3::kVariantCount; ++v) {
        if (gles3::validVariant(v)) startProgram(v);
    }

    glGenBuffers(1, &instanceVbo_);
    glGenBuffers(1, &quadVbo_);
    glGenBuffers(1, &quadIbo_);
    glGenVertexArrays(1, &quadVao_);
    // The vertex array object records the index buffer binding and the enabled arrays, so both are
    // set once here. Normal and model matrix stay disabled: quads take constant values for them.
    // The pointers are left to drawView, as they move with each batch.
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    glEnableVertexAttribArray(gles3::kAttrPosition);
    glEnableVertexAttribArray(gles3::kAttrUv);
    glEnableVertexAttribArray(gles3::kAttrColor);
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter wants mipmaps, and without them this one-level texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    bool built = true;
    for (unsigned v = 0; v < gles3::kVariantCount; ++v) {
        // finishProgram stands first so that it runs even after a failure: every broken variant
        // gets its log line and has its shaders released.
        if (gles3::validVariant(v)) built = finishProgram(v) && built;
    }
    if (!built) return false;
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        logError("gles3: GL error " + std::to_string(err) + " while setting up");
        return false;
    }
    logInfo(std::string("gles3: ") + version + " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void GLES3RenderBackend::startProgram(unsigned variant) {
    Program& p = programs_[variant];
    const std::string vertex = gles3::vertexShader(gles_, variant);
    const std::string fragment = gles3::fragmentShader(gles_, variant);
    // The key is made from both finished source texts, so a changed shader or dialect asks the
    // store for a different binary.
    p.sourceKey = programSourceKey(vertex, fragment);
    p.id = glCreateProgram();
    p.fromBinary = gles3::linkFromBinary(binaries_, p.id, p.sourceKey);
    if (p.fromBinary) return;
    // A refused binary only leaves the link failed; linking the sources replaces it.
    p.vertex = compile(GL_VERTEX_SHADER, vertex);
    p.fragment = compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(p.id, p.vertex);
    glAttachShader(p.id, p.fragment);
    gles3::askForBinary(binaries_, p.id);
    glLinkProgram(p.id);
}

bool GLES3RenderBackend::finishProgram(unsigned variant) {
    Program& p = programs_[variant];
    GLint ok = GL_FALSE;
    // The first question about the link, which may wait for the driver to finish it.
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    // A program that came from the store is not written back to it.
    if (ok == GL_TRUE && !p.fromBinary) gles3::keepBinary(binaries_, p.id, p.sourceKey);
    if (ok != GL_TRUE) {
        // The compile logs say more than the link's, when there are any.
        if (compiled(p.vertex, "vertex") && compiled(p.fragment, "fragment")) {
            char log[2048] = {};
            glGetProgramInfoLog(p.id, sizeof(log) - 1, nullptr, log);
            logError(std::string("gles3: shader program does not link: ") + log);
        }
    }
    // Linked, the program keeps its code without them.
    glDeleteShader(p.vertex);
    glDeleteShader(p.fragment);
    // Both are still 0 for a program linked from a binary, and deleting 0 does nothing.
    p.vertex = p.fragment = 0;
    if (ok != GL_TRUE) return false;
    auto loc = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    // A name the variant doesn't use gives location -1, and GL ignores values sent there. That
    // lets the drawing code set the same uniforms for every variant without asking which ones
    // exist.
    Uniforms& u = p.u;
    u.viewProjection = loc("uViewProjection");
    u.uvTransform = loc("uUvTransform");
    u.texture = loc("uTexture");
    u.color = loc("uColor");
    u.emission = loc("uEmission");
    u.toLight = loc("uToLight");
    u.lightColor = loc("uLightColor");
    u.ambient = loc("uAmbient");
    u.cameraPosition = loc("uCameraPosition");
    u.fog = loc("uFog");
    u.fogColor = loc("uFogColor");
    // glUniform calls act on the program in use, hence the bind. The sampler's unit is kept by the
    // program, so setting it once is enough; unit 0 is the one beginFrame makes active.
    glUseProgram(p.id);
    glUniform1i(u.texture, 0);
    return true;
}

// Runs GL deletes, so the context that made the objects has to be current still.
GLES3RenderBackend::~GLES3RenderBackend() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    if (white_) glDeleteTextures(1, &white_);
    if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
    const GLuint buffers[3] = {instanceVbo_, quadVbo_, quadIbo_};
    glDeleteBuffers(3, buffers);
    for (const Program& p : programs_) {
        if (p.id) glDeleteProgram(p.id);
    }
}

// ---- Uploads ------------------------------------------------------------------------------------

const GLES3RenderBackend::GpuMesh& GLES3RenderBackend::mesh(const Mesh& m) {
    // The id alone decides a hit, so changes made to a mesh's arrays under the same id after its
    // upload are not seen. The returned reference survives later insertions, as unordered_map
    // doesn't move its elements, but not the erase of that entry in sweep().
    auto it = meshes_.find(m.id());
    if (it != meshes_.end()) return it->second;

    GpuMesh g;
    g.owner = m.weak_from_this();
    // weak_from_this() is empty for a mesh no shared_ptr owns. Without this flag such a mesh would
    // look expired at once and be freed while still in use.
    g.tracked = !g.owner.expired();
    const std::size_t n = m.positions.size();
    scratch_.resize(n * sizeof(GpuVertex));
    auto* v = reinterpret_cast<GpuVertex*>(scratch_.data());
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3& p = m.positions[i];
        // Positions set the vertex count. Shorter or absent arrays are filled in per vertex:
        // normal straight up, uv zero, default colour.
        const Vec3 nr = i < m.normals.size() ? m.normals[i] : Vec3(0, 1, 0);
        const Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2(0.0f);
        const Color c = i < m.colors.size() ? m.colors[i] : Color{};
        v[i] = GpuVertex{{p.x, p.y, p.z}, {nr.x, nr.y, nr.z}, {uv.x, uv.y}, {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}};
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size()), scratch_.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(GpuVertex);
    glEnableVertexAttribArray(gles3::kAttrPosition);
    glVertexAttribPointer(gles3::kAttrPosition, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(gles3::kAttrNormal);
    glVertexAttribPointer(gles3::kAttrNormal, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(gles3::kAttrUv);
    glVertexAttribPointer(gles3::kAttrUv, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(gles3::kAttrColor);
    // Normalised: a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(gles3::kAttrColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, byteOffset(offsetof(GpuVertex, color)));
    // The instance matrix takes four consecutive attributes, one per column, and the divisor of 1
    // advances them per instance instead of per vertex. Their pointers are set in drawView,
    // because the offset depends on the command.
    for (unsigned c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(gles3::kAttrModel + c);
        glVertexAttribDivisor(gles3::kAttrModel + c, 1);
    }
    // Bound while the mesh's vertex array is bound, which therefore remembers it; drawing later
    // needs only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    if (m.indexFormat() == IndexFormat::UInt16) {
        scratch_.resize(m.indices.size() * sizeof(std::uint16_t));
        auto* idx = reinterpret_cast<std::uint16_t*>(scratch_.data());
        for (std::size_t i = 0; i < m.indices.size(); ++i) idx[i] = static_cast<std::uint16_t>(m.indices[i]);
        g.indexType = GL_UNSIGNED_SHORT;
    } else {
        scratch_.resize(m.indices.size() * sizeof(std::uint32_t));
        std::memcpy(scratch_.data(), m.indices.data(), scratch_.size());
        g.indexType = GL_UNSIGNED_INT;
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size()), scratch_.data(), GL_STATIC_DRAW);
    // Unbound so that a later index buffer binding can't replace the one this vertex array holds.
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(m.indices.size());
    return meshes_.emplace(m.id(), g).first->second;
}

unsigned GLES3RenderBackend::texture(const Texture* t) {
    if (!t) return white_;
    // Two different misses: a null pointer means not tried yet and falls through to the upload,
    // while a stored 0 means tried and refused, which gives white without logging again.
    if (const unsigned* id = textures_.find(*t)) return *id ? *id : white_;
    if (!t->valid()) {
        logError("gles3: texture '" + t->name + "' has " + std::to_string(t->pixels.size()) + " bytes for " +
                 std::to_string(t->width) + "x" + std::to_string(t->height) + "; drawn white");
        textures_.rememberNone(*t);
        return white_;
    }
    // The upload leaves the new texture bound, so recording it here keeps the cached binding true
    // and spares drawView a second bind.
    boundTexture_ = textures_.upload(*t);
    return boundTexture_;
}

void GLES3RenderBackend::ensureQuadIndices(std::size_t quads) {
    // Larger batches are split by drawView, so the indices need not reach past one full draw.
    const std::size_t need = std::min(quads, kMaxQuadsPerDraw);
    if (need <= quadIndexQuads_) return;
    // Grow to the full 16-bit range at once: it is small and never needs rebuilding again.
    quadIndexQuads_ = kMaxQuadsPerDraw;
    scratch_.resize(quadIndexQuads_ * 6 * sizeof(std::uint16_t));
    auto* idx = reinterpret_cast<std::uint16_t*>(scratch_.data());
    // Two triangles per quad sharing the diagonal from corner 0 to corner 2: quad 1 gives 4, 5, 6
    // and 4, 6, 7. The last quad, 16383, ends at 16383 * 4 + 3 = 65535, the largest 16-bit value.
    for (std::size_t q = 0; q < quadIndexQuads_; ++q) {
        const auto b = static_cast<std::uint16_t>(q * 4);
        const std::uint16_t tri[6] = {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2),
                                      b, static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 3)};
        std::memcpy(idx + q * 6, tri, sizeof(tri));
    }
    // Binding the vertex array brings back its index buffer, which is what the upload below fills.
    glBindVertexArray(quadVao_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size()), scratch_.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// ---- Frames -------------------------------------------------------------------------------------

void GLES3RenderBackend::beginFrame(const FrameSize& size) {
    width_ = size.width;
    height_ = size.height;
    // A scaled view draws into a target of its own, scaled up to the screen at the end.
    scaled_ = size.scaled() && scaledView_.ensure(framebuffer_, size.viewWidth, size.viewHeight, gles_);
    targetW_ = scaled_ ? size.viewWidth : size.width;
    targetH_ = scaled_ ? size.viewHeight : size.height;
    // Without that target, viewports in the view's pixels are stretched back to the screen's.
    stretchX_ = size.viewWidth > 0 ? double(targetW_) / size.viewWidth : 1.0;
    // A view of 640x360 on a 1280x720 screen has a stretch of 2 when there is no target of its
    // own. With the target, or with equal sizes, it is 1 and drawView leaves viewports alone.
    stretchY_ = size.viewHeight > 0 ? double(targetH_) / size.viewHeight : 1.0;
    glBindFramebuffer(GL_FRAMEBUFFER, scaled_ ? scaledView_.framebuffer() : framebuffer_);
    // Another renderer (the user interface) may have changed any state since the last frame.
    blendState_ = cullState_ = depthWriteState_ = -1;
    // No cached or white texture has the name 0, so the first textured draw binds. The -1 values
    // above work the same way for the other states.
    boundTexture_ = 0;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a surface drawn again at the same depth pass the test.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW); // the view's z flip turns the meshes' winding around
    glCullFace(GL_BACK);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glActiveTexture(GL_TEXTURE0);
    // One past the last variant, so the first useProgram of the frame has to bind.
    currentProgram_ = gles3::kVariantCount;
}

const GLES3RenderBackend::Uniforms& GLES3RenderBackend::useProgram(unsigned variant) {
    Program& p = programs_[variant];
    if (variant != currentProgram_) {
        glUseProgram(p.id);
        currentProgram_ = variant;
    }
    // Each program keeps its own uniform values, so each carries the number of the view it was
    // last filled for. A variant used in view 5 and next in view 7 is refilled then, and view 6
    // costs it nothing. The bind above must come first, as the values go to the program in use.
    if (p.view != view_) {
        const ViewUniforms& v = viewUniforms_;
        glUniformMatrix4fv(p.u.viewProjection, 1, GL_FALSE, &v.viewProjection[0][0]);
        glUniform3f(p.u.toLight, v.toLight.x, v.toLight.y, v.toLight.z);
        glUniform3f(p.u.lightColor, v.lightColor.x, v.lightColor.y, v.lightColor.z);
        glUniform3f(p.u.ambient, v.ambient.x, v.ambient.y, v.ambient.z);
        glUniform3f(p.u.cameraPosition, v.cameraPosition.x, v.cameraPosition.y, v.cameraPosition.z);
        p.view = view_;
    }
    return p.u;
}

void GLES3RenderBackend::applyMaterialState(const Material& m) {
    const int blend = static_cast<int>(m.blend);
    if (blend != blendState_) {
        setBlend(m.blend);
        blendState_ = blend;
    }
    const int cull = m.doubleSided ? 0 : 1;
    if (cull != cullState_) {
        if (cull) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
        cullState_ = cull;
    }
    // Transparent surfaces are still tested against depth but leave it unwritten, so they don't
    // hide what is drawn behind them later.
    const int depthWrite = m.transparent() ? 0 : 1;
    if (depthWrite != depthWriteState_) {
        glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
        depthWriteState_ = depthWrite;
    }
}

// Sent for every command with no caching. The program that `u` belongs to must be in use, so this
// follows useProgram.
void GLES3RenderBackend::setMaterialUniforms(const Uniforms& u, const Material& m) {
    glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform3f(u.emission, m.emission.r, m.emission.g, m.emission.b);
    glUniform4f(u.uvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
}

void GLES3RenderBackend::drawView(const RenderList& list) {
    const ViewParams& v = list.view;
    PixelRect r = v.viewport;
    if (stretchX_ != 1.0 || stretchY_ != 1.0) {
        // The edges are rounded, not the width, so neighbours still meet. At a stretch of 1.5, two
        // views 101 wide have edges at 0, 152 and 303, giving widths of 152 and 151; rounding each
        // width would give 152 twice and overlap. The far edges are taken first, since r.x and r.y
        // are overwritten next.
        const int x1 = int(std::lround((r.x + r.width) * stretchX_)),
                  y1 = int(std::lround((r.y + r.height) * stretchY_));
        r.x = int(std::lround(r.x * stretchX_));
        r.y = int(std::lround(r.y * stretchY_));
        r.width = x1 - r.x;
        r.height = y1 - r.y;
    }
    // Viewports count rows from the top and GL from the bottom: a 180-high view at the top of a
    // 720-high target starts at 720 - 180 = 540.
    const GLint glY = targetH_ - (r.y + r.height);
    glViewport(r.x, glY, r.width, r.height);
    if (v.clearColor || v.clearDepth) {
        // glClear ignores the viewport and covers the whole target, so a view smaller than that
        // needs the scissor to keep its neighbours' pixels.
        const bool partial = r.x != 0 || r.y != 0 || r.width != targetW_ || r.height != targetH_;
        if (partial) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(r.x, glY, r.width, r.height);
        }
        GLbitfield bits = 0;
        if (v.clearColor) {
            glClearColor(v.clear.r, v.clear.g, v.clear.b, 1.0f);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        if (v.clearDepth) {
            // The depth mask applies to clears too, and a transparent material in the previous
            // view may have left it off.
            glDepthMask(GL_TRUE);
            depthWriteState_ = 1;
            bits |= GL_DEPTH_BUFFER_BIT;
        }
        glClear(bits);
        if (partial) glDisable(GL_SCISSOR_TEST);
    }
    // Comes after the clear, so a view without commands still wipes its area.
    if (list.commands.empty()) return;

    // Per view: camera, light and fog, handed to each variant as the view first uses it.
    const RenderSettings& s = v.settings;
    // The new number makes every program's view uniforms stale at once. Counting from 1 also keeps
    // fresh programs, which hold 0, from looking up to date.
    ++view_;
    viewUniforms_ = ViewUniforms{
        .viewProjection = v.viewProjection,
        .toLight = -normalizeSafe(s.lightDirection),
        .lightColor = Vec3(s.lightColor.r, s.lightColor.g, s.lightColor.b),
        .ambient = Vec3(s.ambientColor.r, s.ambientColor.g, s.ambientColor.b),
        .cameraPosition = v.cameraPosition,
        .fogColor = Vec3(s.fogColor.r, s.fogColor.g, s.fogColor.b),
    };
    const float fogScale = 1.0f / s.fogSpan();

    // One upload per view for every instance matrix and every quad vertex.
    if (!list.instances.empty()) {
        const std::size_t bytes = list.instances.size() * sizeof(Mat4);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // Capacity at least doubles when it grows: with room for 100 matrices (6400 bytes), 101 of
        // them need 6464 and get 12800. A slowly growing scene then seldom changes the buffer's
        // size.
        if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        // A null upload asks for new storage, so the driver needn't wait for earlier draws that
        // still read the old contents.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.instances.data());
    }
    if (!list.quads.empty()) {
        const std::size_t bytes = list.quads.size() * sizeof(QuadVertex);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
        if (bytes > quadCapacity_) quadCapacity_ = std::max(bytes, quadCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCapacity_), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.quads.data());
        // Four vertices make a quad. This call unbinds the vertex array, which is harmless before
        // the loop, where each draw binds its own.
        ensureQuadIndices(list.quads.size() / 4);
    }

    for (const DrawCommand& cmd : list.commands) {
        if (!cmd.material || cmd.count == 0) continue;
        const Material& m = *cmd.material;
        applyMaterialState(m);
        // A texture on the command wins over the material's own.
        const Texture* tex = cmd.texture ? cmd.texture : m.mainTexture.get();
        if (tex) {
            const unsigned texId = texture(tex);
            // Compared only after texture() returns, because an upload in there changes
            // boundTexture_. With no texture at all the old binding stays, as the untextured
            // variant is chosen below.
            if (texId != boundTexture_) {
                glBindTexture(GL_TEXTURE_2D, texId);
                boundTexture_ = texId;
            }
        }
        const bool isMesh = cmd.kind == DrawKind::Mesh;
        if (isMesh && !cmd.mesh) continue;
        // A first use uploads here and leaves no vertex array bound, so the draw binds its own
        // afterwards.
        const GpuMesh* g = isMesh ? &mesh(*cmd.mesh) : nullptr;
        const bool lit = isMesh && !m.unlit;
        // The two-sided bit goes only with lighting: an unlit, double-sided, textured mesh gets
        // the textured bit alone. A texture that fell back to white still counts as textured,
        // since `tex` is set.
        const unsigned variant = (lit ? gles3::kVariantLit : 0u) | (tex ? gles3::kVariantTextured : 0u) |
                                 (lit && m.doubleSided ? gles3::kVariantTwoSided : 0u);
        const Uniforms& u = useProgram(variant);
        // No fog is a zero fog scale: the factor is then exactly 0.
        const bool fog = s.fog && m.fog;
        glUniform4f(u.fog, fog ? s.fogStart : 0.0f, fog ? fogScale : 0.0f, 0.0f, m.transparent() ? 0.0f : 1.0f);
        // Additive light fades out in fog instead of turning fog-coloured.
        const Vec3 fogColor = m.blend == BlendMode::Additive ? Vec3(0.0f) : viewUniforms_.fogColor;
        glUniform3f(u.fogColor, fogColor.x, fogColor.y, fogColor.z);
        setMaterialUniforms(u, m);

        if (isMesh) {
            glBindVertexArray(g->vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
            // ES 3.0 has no first-instance argument for draws, so the pointers are moved instead.
            // A command starting at matrix 10 has base 640 and its columns at 640, 656, 672 and
            // 688. The buffer has to be bound first, because each pointer call captures the one
            // bound at that moment.
            const std::size_t base = static_cast<std::size_t>(cmd.first) * sizeof(Mat4);
            for (unsigned c = 0; c < 4; ++c) {
                glVertexAttribPointer(gles3::kAttrModel + c, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4), byteOffset(base + c * sizeof(Vec4)));
            }
            glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, g->indexType, nullptr, static_cast<GLsizei>(cmd.count));
        } else {
            // Quads are already in world space and face the camera: identity model, no lighting.
            glBindVertexArray(quadVao_);
            // Arrays disabled in the vertex array read these constants. They belong to the
            // context, not to the vertex array, so they are set again for each command.
            glVertexAttrib3f(gles3::kAttrNormal, 0.0f, 0.0f, -1.0f);
            for (unsigned c = 0; c < 4; ++c) {
                glVertexAttrib4f(gles3::kAttrModel + c, c == 0 ? 1.0f : 0.0f, c == 1 ? 1.0f : 0.0f, c == 2 ? 1.0f : 0.0f,
                                 c == 3 ? 1.0f : 0.0f);
            }
            glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
            // Splits long runs: 40000 quads go out as 16384, 16384 and 7232. Every batch reuses
            // the indices from 0, so the pointers move on instead; with cmd.first at 0 the second
            // batch starts at 16384 * 4 * 24 = 1572864 bytes.
            for (std::size_t done = 0; done < cmd.count;) {
                const std::size_t n = std::min<std::size_t>(cmd.count - done, kMaxQuadsPerDraw);
                const std::size_t base = (static_cast<std::size_t>(cmd.first) + done) * 4 * sizeof(QuadVertex);
                constexpr GLsizei stride = sizeof(QuadVertex);
                glVertexAttribPointer(gles3::kAttrPosition, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(base + offsetof(QuadVertex, position)));
                glVertexAttribPointer(gles3::kAttrUv, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(base + offsetof(QuadVertex, uv)));
                glVertexAttribPointer(gles3::kAttrColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, byteOffset(base + offsetof(QuadVertex, color)));
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, nullptr);
                done += n;
            }
        }
    }
    glBindVertexArray(0);
}

void GLES3RenderBackend::endFrame() {
    glBindVertexArray(0);
    // Leaves depth writes on for whatever clears or draws next, even if the last material was
    // transparent.
    glDepthMask(GL_TRUE);
    depthWriteState_ = 1;
    // The screens are drawn over it at full resolution.
    if (scaled_) scaledView_.present(framebuffer_, width_, height_);
    // Counted up before the test, so the first sweep comes at the end of frame 300. By then the
    // frame's draws are issued and no reference from mesh() is held.
    if (++frame_ % kSweepEveryFrames == 0) sweep();
}

// ---- Caches -------------------------------------------------------------------------------------

void GLES3RenderBackend::sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // Only the weak reference is looked at: an entry goes once the last shared owner is gone,
        // however recently it was drawn.
        if (it->second.tracked && it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            // erase returns the next entry, which is why the loop header has no increment.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    textures_.sweep();
}

// Reads the final framebuffer, not the scaled view's own target, so a scaled view shows up only
// after endFrame has presented it. On a failed read the size and the buffer have already been
// changed, and the caller should go by the result alone.
bool GLES3RenderBackend::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (width_ <= 0 || height_ <= 0) {
        logError("gles3: readPixels before any frame");
        return false;
    }
    width = width_;
    height = height_;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.resize(row * static_cast<std::size_t>(height));
    // Only the read binding changes; draws keep going where they went.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Rows are stored tightly. With an alignment of 8, a 5-pixel row of 20 bytes would be padded
    // to 24 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        logError("gles3: readPixels failed with GL error " + std::to_string(err));
        return false;
    }
    // GL rows run from the bottom; images from the top.
    scratch_.resize(row);
    // Swaps rows in pairs through one spare row. Of 5 rows, 0 trades with 4 and 1 with 3, while
    // the middle one is already in place.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(scratch_.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, scratch_.data(), row);
    }
    return true;
}

} // namespace eng
