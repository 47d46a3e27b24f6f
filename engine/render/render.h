#pragma once
// The render module: cameras, renderers, the 3D view's scale and the backend.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/module.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_scale.h"
#include "engine/render/render_settings.h"

namespace eng {

class Camera;
class Renderer;
class MeshRenderer;
class ParticleSystem;
class TextMesh;

// Per-frame counters, reset at the start of each render.
struct RenderStats {
    int drawCalls = 0;    // commands submitted to the backend
    int triangles = 0;
    int objectsDrawn = 0; // renderers that contributed to a command
    int culled = 0;       // mesh renderers outside a camera's view
    int particles = 0;
    int views = 0;        // cameras drawn
};

// The render stage of the frame: for each enabled camera (increasing depth) it gathers the
// registered renderers it can see, sorts them by pass, material and mesh, merges equal
// neighbours into instanced commands (opaque ones nearest first within their material, so the
// depth test spares the pixels they hide), builds camera-facing quads for particles and text, and
// hands one list per camera to the backend. The lists are reused, so a steady frame allocates
// nothing.
class Render : public Module {
public:
    explicit Render(std::unique_ptr<RenderBackend> backend = nullptr);
    ~Render() override;
    Render(const Render&) = delete;
    Render& operator=(const Render&) = delete;

    // The platform swaps in its GL backend once it has a context.
    void setBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend* backend() const { return backend_.get(); }

    // Screen size in pixels (1280 x 720 until set).
    void setViewport(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // The share of the screen's resolution the 3D view is drawn at: fixed, or following the frame
    // times a platform hands it (RenderScale::addFrame) under a pixel cap.
    RenderScale& renderScale() { return scale_; }
    const RenderScale& renderScale() const { return scale_; }
    // This frame's sizes, as handed to the backend.
    FrameSize frameSize() const;

    // The share of new particles drawn (the rest are emitted and move as ever, but are not
    // seen): fewer particles for a player who asks for less motion. In [0.05, 1].
    float particleShare() const { return particleShare_; }
    void setParticleShare(float share);

    RenderSettings& settings() { return settings_; }
    const RenderSettings& settings() const { return settings_; }
    const RenderStats& stats() const { return stats_; }
    // The list last handed to the backend (the last camera of the last frame).
    const RenderList& lastList() const { return list_; }

    void render(Engine& engine) override;

    // The last finished frame through the backend, RGBA8 rows from the top.
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // readPixels, then a PNG file; false (and a log line) on failure.
    bool screenshot(const std::string& path);

    // Draws `mesh` once more in the next render only, with no renderer or object behind it (a
    // ghost that must not count among the scene's objects). Both outlive that render.
    void drawOnce(const Mesh& mesh, const Material& material, const Mat4& world);
    // Draws `mesh` with `material` (or a quad with `material` and `texture`) in the next render,
    // shrunk to a point so no pixel shows: the backend uploads what it has not seen and the driver
    // builds the state the material needs then, in a scene's first frame, not in the frame where a
    // run first meets it. Both outlive that render.
    void prepare(const Mesh& mesh, const Material& material);
    void prepareQuads(const Material& material, const Texture* texture);

    // Registration, done by the components themselves.
    void add(Renderer& r);
    void remove(Renderer& r);
    void add(Camera& c);
    void remove(Camera& c);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    std::size_t rendererCount() const {
        return meshes_.size() - meshHoles_ + shownMeshes_.size() - shownHoles_ + particles_.size() + texts_.size();
    }

private:
    struct MeshItem {
        // Opaque before transparent, then queue, material and mesh, packed so the sort compares
        // one integer (see meshKey).
        std::uint64_t key;
        const Material* material;
        const Mesh* mesh;
        const Mat4* world;
        float depth;       // of its bound's centre along the camera's forward
        std::uint32_t seq; // place in draw order, for equal depths
    };
    // An opaque command and its nearest instance, while a material's commands are put in order.
    struct NearCommand {
        float depth;
        DrawCommand command;
    };
    struct QuadItem {
        const Renderer* renderer;
        const Material* material;
        const Texture* texture;
        int queue;
    };

    void drawCamera(const Camera& camera);
    void buildMeshCommands(const Camera& camera, const Mat4& viewProjection, float fogCull);
    // Commands for items [from, to) of one material group: in key order (transparent), or
    // each mesh's instances and then the meshes nearest first (opaque).
    void appendCommands(std::size_t from, std::size_t to, std::vector<DrawCommand>& out);
    void appendNearFirst(std::size_t from, std::size_t to);
    static bool sameDraw(const MeshItem& a, const MeshItem& b);
    void buildQuadCommands(const Camera& camera, const Mat4& view);
    std::vector<Renderer*>& listFor(const Renderer& r);
    // Where a mesh renderer goes in draw order (see meshKey), and the order itself.
    static std::uint64_t drawKey(const Renderer& r);
    static bool drawsBefore(const Renderer* a, const Renderer* b);
    // Puts the mesh renderers in draw order, so the next frames gather their items sorted.
    void sortMeshRenderers();
    // Closes the holes left by removed mesh renderers and merges the newly shown ones in.
    void settleMeshes();
    static void renumber(std::vector<Renderer*>& list, std::size_t from);

    std::unique_ptr<RenderBackend> backend_;
    int width_ = 1280;
    int height_ = 720;
    RenderScale scale_;
    FrameSize frame_;
    RenderSettings settings_;
    RenderStats stats_;
    RenderList list_;

    // Mesh renderers in draw order. Removing one leaves a hole and showing one queues it, both at
    // constant cost; the next render closes the holes and merges the queue in, in one pass.
    std::vector<Renderer*> meshes_;
    std::vector<Renderer*> shownMeshes_;
    std::size_t meshHoles_ = 0;
    std::size_t shownHoles_ = 0;
    std::vector<Renderer*> particles_;
    std::vector<Renderer*> texts_;
    std::vector<Camera*> cameras_;

    struct OnceItem {
        const Mesh* mesh;
        const Material* material;
        Mat4 world;
    };
    std::vector<OnceItem> once_;
    struct PreparedQuads {
        const Material* material;
        const Texture* texture;
    };
    std::vector<PreparedQuads> preparedQuads_;

    // Scratch, reused every frame.
    std::vector<Camera*> drawOrder_;
    std::vector<MeshItem> items_;
    std::vector<QuadItem> quadItems_;
    std::vector<DrawCommand> transparent_;
    std::vector<NearCommand> nearCommands_;
    float particleShare_ = 1.0f;
};

} // namespace eng
