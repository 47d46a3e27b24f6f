/*
 * Supplies the shared per-frame step: callers fetch the run speed, then pass it to travel with
 * their own limit.
 */
#include "game/track/travel.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/run/game_control.h"

float currentRunSpeed(bool& warned, std::string_view who) {
    if (const GameControl* run = GameControl::CurrentGameCotntrol) return run->GameSpeed;
    // The flag belongs to the caller, so one object's warning does not mute another's.
    if (!warned) {
        warned = true;
        eng::logWarning(std::string(who) + ": no run controller; standing still");
    }
    return 0.0f;
}

bool travel(eng::Component& self, float speed, float limitZ, const eng::Transform& testPoint) {
    eng::Transform& t = self.transform();
    t.translate(eng::Vec3(0.0f, 0.0f, -speed * self.engine().time().deltaTime));
    eng::GameObject& object = self.gameObject();
    // The move comes first, so the test sees this frame's position. An object already marked
    // destroyed returns false, which keeps true to a single call.
    if (object.destroyed() || testPoint.position().z > limitZ) return false;
    self.engine().destroy(object);
    return true;
}

bool travel(eng::Component& self, float speed, float limitZ) {
    return travel(self, speed, limitZ, self.transform());
}
