#pragma once
// `--screenshot FILE --screenshot-frame N`: a PNG of frame N, 3D view and UI.
// In a window the platform reads the frame before its swap. Headless, where the build has GL,
// frame N alone is drawn on an offscreen GL ES context (software where there is no GPU), so
// the frames before it stay cheap; without GL the run logs that there are no pixels.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/module.h"

namespace skyvane {

class OffscreenFrame;
struct WindowBackends;

class FrameCapture final : public eng::Module {
public:
    // `backends` null: no GL here (`noGlWhy` says why), so a headless run has no pixels.
    FrameCapture(std::string path, std::uint64_t frame, bool window, const WindowBackends* backends,
                 std::string noGlWhy = {});
    ~FrameCapture() override;
    FrameCapture(const FrameCapture&) = delete;
    FrameCapture& operator=(const FrameCapture&) = delete;

    // True once the file was written (in a window: once the platform wrote it).
    bool written(eng::Engine& engine) const;

    void frameBegin(eng::Engine& engine) override;
    void triggerStage(eng::Engine& engine) override;
    void render(eng::Engine& engine) override;

private:
    std::string path_;
    std::uint64_t frame_ = 1;
    bool window_ = false;
    const WindowBackends* backends_ = nullptr;
    std::string noGlWhy_;
    bool written_ = false;
    bool requested_ = false;
    std::unique_ptr<OffscreenFrame> offscreen_;
};

} // namespace skyvane
