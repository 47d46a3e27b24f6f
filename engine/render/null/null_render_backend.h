#pragma once
// The render backend that draws nothing, for tests and headless runs.
#include <cstdint>
#include <vector>

#include "engine/render/render_backend.h"

namespace eng {

// Draws nothing; keeps what the last frame would have drawn so tests can read it.
class NullRenderBackend final : public RenderBackend {
public:
    struct Batch {
        DrawKind kind = DrawKind::Mesh;
        const Material* material = nullptr;
        const Mesh* mesh = nullptr;
        const Texture* texture = nullptr;
        std::uint32_t count = 0; // instances (Mesh) or quads (Quads)
        int view = 0;            // index of the camera view in the frame
    };
    struct Frame {
        FrameSize size;
        std::vector<ViewParams> views;
        std::vector<Batch> batches;
        int drawCalls() const { return static_cast<int>(batches.size()); }
        // Instances (or quads) drawn with this material, over all views.
        std::uint32_t countFor(const Material* material) const;
    };

    // Room for a busy frame's views and batches in both frames, so a new largest frame late in a
    // run allocates nothing.
    NullRenderBackend();

    const char* name() const override { return "null"; }
    void beginFrame(const FrameSize& size) override;
    void drawView(const RenderList& list) override;
    void endFrame() override;
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

    // The last finished frame.
    const Frame& frame() const { return done_; }
    std::uint64_t frameCount() const { return frames_; }

private:
    Frame building_;
    Frame done_;
    std::uint64_t frames_ = 0;
};

} // namespace eng
