#pragma once
// A one-line banner over every screen while progress is not reaching storage (the store's
// notice): the player is told once per look, not left to find 0 gold at the next start.
#include "engine/core/module.h"

namespace skyvane {

class StoreNoticeBanner final : public eng::Module {
public:
    // Right after the UI opens the immediate-mode pass, so screens draw as they would without it.
    void guiBegin(eng::Engine& engine) override;
};

} // namespace skyvane
