/*
 * Turns foreground and background notices into a store flush, an input release, a run hold and a
 * clock skip, with one flag pairing a return with an earlier departure.
 */
#include "engine/platform/app_lifecycle.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/away_hold.h"
#include "engine/storage/storage_module.h"

namespace eng {

void AppLifecycle::flushStore() {
    if (Storage* storage = engine_.findModule<Storage>()) storage->store().flush();
}

void AppLifecycle::enteringBackground() {
    inBackground_ = true;
    flushStore();
    if (Input* input = engine_.findModule<Input>()) input->releaseAll();
    if (AwayHold* hold = engine_.findModule<AwayHold>()) hold->playerLeft();
}

void AppLifecycle::terminating() { flushStore(); }

void AppLifecycle::enteredForeground() {
    // A return with no departure before it skips nothing, as no time was spent away.
    if (!inBackground_) return;
    inBackground_ = false;
    engine_.clock().skipElapsed();
}

} // namespace eng
