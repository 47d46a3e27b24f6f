#pragma once
// The vibration the bike's events give, one row each: how strong and how long. A hit the shield
// takes is a tap; a life lost the strongest; the good news lighter than the bad.
#include <iterator>

#include "engine/core/enum_index.h"

enum class BikePulse { Hit, LifeLost, ShieldRaised, LifeRestored, Count };

struct BikePulseRow {
    const char* name;
    float strength;
    int milliseconds;
};

// clang-format off
inline constexpr BikePulseRow kBikePulses[] = {
    {"Hit",          0.35f, 40},
    {"LifeLost",     1.00f, 140},
    {"ShieldRaised", 0.50f, 60},
    {"LifeRestored", 0.70f, 90},
};
// clang-format on
static_assert(std::size(kBikePulses) == eng::enumCount<BikePulse>());
