/*
 * Streams the block at the run speed and destroys it at kLimitZ.
 */
#include "game/track/road_block_a.h"

#include "game/track/travel.h"

void RoadBlockA::update() { travel(*this, currentRunSpeed(warned_, "RoadBlockA"), kLimitZ); }
