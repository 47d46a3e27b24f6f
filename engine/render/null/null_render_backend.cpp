/*
 * Records each view's draw commands as plain batches instead of drawing them. beginFrame empties
 * the frame being built, drawView appends one view and its batches, and endFrame publishes the
 * result by swapping the two frames. Until that swap, readers still see the frame finished before.
 */
#include "engine/render/null/null_render_backend.h"

#include <utility>

namespace eng {

std::uint32_t NullRenderBackend::Frame::countFor(const Material* material) const {
    std::uint32_t n = 0;
    for (const Batch& b : batches) {
        if (b.material == material) n += b.count;
    }
    return n;
}

NullRenderBackend::NullRenderBackend() {
    for (Frame* f : {&building_, &done_}) {
        f->views.reserve(16);
        f->batches.reserve(1024);
    }
}

void NullRenderBackend::beginFrame(const FrameSize& size) {
    building_.size = size;
    building_.views.clear();
    building_.batches.clear();
}

void NullRenderBackend::drawView(const RenderList& list) {
    // Taken before anything is added for this view: the first view of a frame gets 0, which is
    // also its place in views.
    const int view = static_cast<int>(building_.views.size());
    building_.views.push_back(list.view);
    for (const DrawCommand& c : list.commands) {
        building_.batches.push_back(Batch{c.kind, c.material, c.mesh, c.texture, c.count, view});
    }
}

void NullRenderBackend::endFrame() {
    // Swap keeps both buffers' capacity: no allocation once the frames are steady.
    std::swap(building_, done_);
    ++frames_;
}

bool NullRenderBackend::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    // Nothing was drawn, so there is nothing to read.
    rgba.clear();
    width = 0;
    height = 0;
    return false;
}

} // namespace eng
