#pragma once
// Holds a run while the player is away. A platform reports the player leaving (a hidden or
// closed tab, a minimised or unfocused window, an app sent to the background: AppLifecycle),
// and, when the game has said that what is on screen would go on without the player
// (setHoldable), time stops there: frames still draw, but nothing moves and no delayed call
// falls due. The hold ends with the first touch or key press after it, which reaches nothing
// else; the frame after counts one frame's time. Menus are not holdable, so they never wait.
//
// A script's focus-lost and focus-gained (engine/input/scripted_input.h) take the same path as
// the platform's notices. Add the module right after Input, so it sees each frame's presses
// before anything else reads them.
#include "engine/core/module.h"
#include "engine/platform/app_lifecycle.h"

namespace eng {

class AwayHold final : public Module {
public:
    explicit AwayHold(Engine& engine) : engine_(engine), scripted_(engine) {}

    // The game: whether the scene on show is a run that must wait for the player.
    void setHoldable(bool holdable);
    bool holdable() const { return holdable_; }
    // The player left: hold, if the scene on show is holdable.
    void playerLeft();
    bool held() const { return held_; }

    void frameBegin(Engine& engine) override;
    void sceneUnloading(Engine& engine) override;

private:
    void release();

    Engine& engine_;
    AppLifecycle scripted_;
    bool holdable_ = false;
    bool held_ = false;
};

} // namespace eng
