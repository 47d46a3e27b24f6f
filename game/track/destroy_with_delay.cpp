/*
 * Schedules the object's destruction once, from the start hook, so changing Delay later has no
 * effect.
 */
#include "game/track/destroy_with_delay.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"

void DestroyWithDelay::start() {
    // The clamp works on a copy, leaving Delay as configured.
    float delay = Delay;
    if (delay < 0.0f) {
        eng::logWarning("DestroyWithDelay on '" + gameObject().name() + "': negative Delay " + std::to_string(Delay) +
                        "; destroying at the end of this frame");
        delay = 0.0f;
    }
    engine().destroy(gameObject(), delay);
}
