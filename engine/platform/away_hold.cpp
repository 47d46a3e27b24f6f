/*
 * Stops engine time when the player leaves a holdable run and starts it again on a press, with
 * held_ keeping the holdTime calls in matched pairs.
 */
#include "engine/platform/away_hold.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace eng {

void AwayHold::setHoldable(bool holdable) {
    holdable_ = holdable;
    if (!holdable_ && held_) release();
}

void AwayHold::playerLeft() {
    if (!holdable_ || held_) return;
    held_ = true;
    engine_.holdTime(true);
    logInfo("away: the run holds until a touch or a key");
}

void AwayHold::release() {
    held_ = false;
    engine_.holdTime(false);
}

void AwayHold::frameBegin(Engine& engine) {
    Input* input = engine.findModule<Input>();
    if (!input) return;
    // Lost goes before gained, so a frame carrying both still leaves scripted_ in the foreground.
    if (input->focusLost()) scripted_.enteringBackground();
    if (input->focusGained()) scripted_.enteredForeground();
    if (!held_ || !input->anyPress()) return;
    // The press answers the prompt; this frame still counts 0 s, the next one frame's time.
    input->swallowFrame();
    release();
    engine.clock().skipElapsed();
    logInfo("away: the run goes on");
}

// Ends a hold in force too, so the next scene starts with time running.
void AwayHold::sceneUnloading(Engine&) { setHoldable(false); }

} // namespace eng
