#pragma once
// What the Render module hands a backend: per camera view, one list of sorted draw commands
// over shared instance and quad arrays, so a backend uploads each array once per view.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"

namespace eng {

// Pixels, origin at the top left of the screen.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// A corner of a camera-facing or text quad, already in world space.
struct QuadVertex {
    Vec3 position{0.0f};
    Vec2 uv{0.0f};
    std::uint32_t color = 0xffffffffu; // RGBA8, red in the lowest byte
};

inline std::uint32_t packColor(const Color& c) {
    return std::uint32_t(toByte(c.r)) | std::uint32_t(toByte(c.g)) << 8 | std::uint32_t(toByte(c.b)) << 16 |
           std::uint32_t(toByte(c.a)) << 24;
}
Color unpackColor(std::uint32_t rgba);

enum class DrawKind : std::uint8_t {
    Mesh,  // `count` instances of `mesh`, matrices instances[first .. first + count)
    Quads, // `count` quads, vertices quads[4 * first .. 4 * (first + count)), two triangles each
};

struct DrawCommand {
    DrawKind kind = DrawKind::Mesh;
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;       // Mesh only
    const Texture* texture = nullptr; // Quads: replaces the material's main texture (a font page)
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct ViewParams {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Mat4 viewProjection{1.0f};
    Vec3 cameraPosition{0.0f};
    PixelRect viewport;
    bool clearColor = true;
    bool clearDepth = true;
    Color clear{0.0f, 0.0f, 0.0f, 1.0f};
    RenderSettings settings;
};

// A frame's sizes: the screen's, and the 3D view's, which is smaller at a render scale under 1.
// Views' viewports are in the view's pixels; the backend scales the view up to the screen when
// the frame ends, so what is drawn after it (the screens) has the screen's full resolution.
struct FrameSize {
    int width = 0;
    int height = 0;
    int viewWidth = 0;
    int viewHeight = 0;
    bool scaled() const { return viewWidth != width || viewHeight != height; }
    bool operator==(const FrameSize&) const = default;
};

struct RenderList {
    ViewParams view;
    std::vector<Mat4> instances;
    std::vector<QuadVertex> quads;
    // In submission order: opaque meshes, then transparent meshes, particles and text.
    std::vector<DrawCommand> commands;
    void clear() {
        instances.clear();
        quads.clear();
        commands.clear();
    }
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual void beginFrame(const FrameSize& size) = 0;
    // One camera's view, cameras in increasing depth.
    virtual void drawView(const RenderList& list) = 0;
    virtual void endFrame() = 0;
    // The last finished frame, RGBA8 rows from the top. False when the backend has no pixels.
    virtual bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
};

} // namespace eng
