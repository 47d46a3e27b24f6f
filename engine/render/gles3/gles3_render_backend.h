#pragma once
// The render backend over OpenGL ES 3.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gles3/gl_texture_cache.h"
#include "engine/render/gles3/gles3_shaders.h"
#include "engine/render/gles3/program_binaries.h"
#include "engine/render/gles3/scaled_view.h"
#include "engine/render/render_backend.h"

namespace eng {

// Draws through OpenGL ES 3.0 on the context current when it is created (or a desktop GL 3.3
// core one). Meshes and textures are uploaded on first use and cached by id; entries whose
// mesh or texture is gone are freed every few seconds. Each command is one instanced draw.
class GLES3RenderBackend final : public RenderBackend {
public:
    // Null (and a log line) when the shaders do not build on the current context. With a
    // store, programs link from its binaries where it has them, and keep theirs there.
    static std::unique_ptr<GLES3RenderBackend> create(ProgramBinaries* binaries = nullptr);
    ~GLES3RenderBackend() override;
    GLES3RenderBackend(const GLES3RenderBackend&) = delete;
    GLES3RenderBackend& operator=(const GLES3RenderBackend&) = delete;

    const char* name() const override { return "gles3"; }
    // Where frames go: 0 is the window; an offscreen context passes its framebuffer.
    void setFramebuffer(unsigned framebuffer) { framebuffer_ = framebuffer; }
    // A scaled 3D view goes onto the screen by a draw even where a blit would do.
    void scaleUpByDraw(bool on) { scaledView_.preferDraw(on); }
    void beginFrame(const FrameSize& size) override;
    void drawView(const RenderList& list) override;
    void endFrame() override;
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

    std::size_t cachedMeshes() const { return meshes_.size(); }
    std::size_t cachedTextures() const { return textures_.size(); }

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        bool tracked = false; // false for meshes not owned by a shared_ptr: never swept
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ibo = 0;
        int indexCount = 0;
        unsigned indexType = 0;
    };
    struct Uniforms {
        int viewProjection = -1, uvTransform = -1, texture = -1, color = -1, emission = -1;
        int toLight = -1, lightColor = -1, ambient = -1, cameraPosition = -1, fog = -1, fogColor = -1;
    };
    // One shader variant (gles3::Variant bits); the view's uniforms go in when it is first used
    // in a view.
    struct Program {
        unsigned id = 0;
        unsigned vertex = 0, fragment = 0; // its shaders, until the link is checked
        std::uint64_t sourceKey = 0;       // for the store of binaries
        bool fromBinary = false;
        Uniforms u;
        std::uint64_t view = 0; // the view whose uniforms it holds
    };
    // The per-view uniform values, kept for the variants a view has not used yet.
    struct ViewUniforms {
        Mat4 viewProjection{1.0f};
        Vec3 toLight{0.0f}, lightColor{0.0f}, ambient{0.0f}, cameraPosition{0.0f}, fogColor{0.0f};
    };

    explicit GLES3RenderBackend(ProgramBinaries* binaries) : binaries_(binaries) {}
    bool init();
    // Compiles and links without waiting for the result; finishProgram checks it and looks up
    // the uniforms.
    void startProgram(unsigned variant);
    bool finishProgram(unsigned variant);
    // Binds the variant and brings its view uniforms up to date.
    const Uniforms& useProgram(unsigned variant);
    const GpuMesh& mesh(const Mesh& m);
    unsigned texture(const Texture* t);
    void applyMaterialState(const Material& m);
    void setMaterialUniforms(const Uniforms& u, const Material& m);
    void ensureQuadIndices(std::size_t quads);
    void sweep();

    unsigned framebuffer_ = 0;
    int width_ = 0; // the screen's
    int height_ = 0;
    int targetW_ = 0; // what views draw into this frame: the screen, or the scaled view
    int targetH_ = 0;
    bool scaled_ = false;
    double stretchX_ = 1.0;
    double stretchY_ = 1.0;
    ScaledView scaledView_;
    bool gles_ = true;
    Program programs_[gles3::kVariantCount];
    ProgramBinaries* binaries_ = nullptr;            // not owned; may be null
    unsigned currentProgram_ = gles3::kVariantCount; // none
    std::uint64_t view_ = 0;
    ViewUniforms viewUniforms_;
    unsigned instanceVbo_ = 0;
    std::size_t instanceCapacity_ = 0; // bytes
    unsigned quadVao_ = 0;
    unsigned quadVbo_ = 0;
    std::size_t quadCapacity_ = 0; // bytes
    unsigned quadIbo_ = 0;
    std::size_t quadIndexQuads_ = 0;
    unsigned white_ = 0;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    GLTextureCache textures_;
    std::uint64_t frame_ = 0;
    std::vector<std::uint8_t> scratch_;

    // Last GL state set, to skip redundant calls.
    int blendState_ = -1;
    int cullState_ = -1;
    int depthWriteState_ = -1;
    unsigned boundTexture_ = 0;
};

} // namespace eng
