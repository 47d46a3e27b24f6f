#include "screen_pick.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"

namespace skyvane {

void ScreenPick::triggerStage(eng::Engine& engine) {
    // Screens that open others on a timer (the result flow, a hint) would undo one pick, so it
    // holds every frame from the second; it only shows and hides, so nothing else changes.
    const std::uint64_t frame = engine.time().frameCount;
    if (frame < 2 || frame == done_) return;
    eng::GameObject* root = engine.find("UI");
    if (!root) {
        if (done_ == 0) eng::logWarning("--screen: the scene has no UI root");
        done_ = frame;
        return;
    }
    std::vector<std::string> missing = names_;
    for (eng::Transform* child : root->transform().children()) {
        eng::GameObject& o = child->gameObject();
        if (!o.getComponent<eng::Canvas>()) continue;
        const bool wanted = std::find(names_.begin(), names_.end(), o.name()) != names_.end();
        std::erase(missing, o.name());
        if (o.activeSelf() != wanted) o.setActive(wanted);
    }
    if (done_ == 0) {
        for (const std::string& name : missing) eng::logWarning("--screen: the scene has no screen '" + name + "'");
    }
    done_ = frame;
}

} // namespace skyvane
