#pragma once
// `--screen A,B`: from the second frame on, the named screens of the scene are shown and every
// other screen (an object with its own canvas under the scene's "UI" root) hidden, so a layout
// check reaches any screen, or a notice over one, without walking the flow to it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/module.h"

namespace skyvane {

class ScreenPick final : public eng::Module {
public:
    explicit ScreenPick(std::vector<std::string> names) : names_(std::move(names)) {}

    // After the frame hooks, so a screen that game code shows on its own (a hint) is hidden
    // again before the frame is laid out and drawn.
    void triggerStage(eng::Engine& engine) override;

private:
    std::vector<std::string> names_;
    std::uint64_t done_ = 0; // the frame it last set the screens in
};

} // namespace skyvane
