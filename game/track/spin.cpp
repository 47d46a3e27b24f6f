/*
 * Scales AngularVelocity by frame time, so the turn rate ignores frame rate.
 */
#include "game/track/spin.h"

#include "engine/core/engine.h"

void Spin::update() { transform().rotate(AngularVelocity * engine().time().deltaTime); }
