/*
 * Moves the pad at the run speed until kLimitZ ends it.
 */
#include "game/track/lift_pad.h"

#include "game/track/travel.h"

void LiftPad::update() { travel(*this, currentRunSpeed(warned_, "LiftPad"), kLimitZ); }
