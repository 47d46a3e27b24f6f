#pragma once
// The four bikes of the shop: looks, handling and what they cost. The order is the save format's
// (stored bike numbers and unlock flags refer to it).
#include <array>

#include "content/library.h"
#include "engine/core/math.h"

namespace Quarnel::Skyvane::Content {

struct BikeEntry {
    const char* key;          // object name of the bike
    const char* titleEnglish;
    const char* titleFarsi;   // presentation forms in drawing order, as the widgets draw text unshaped
    int price;
    eng::Color paint;
    eng::Color trail;
    int maxLife;
    float turnSpeed;
    float absorbRadius;
};

inline constexpr std::array<BikeEntry, kBikeCount> kBikes{{
    {"BikeWind", "Wind", "\uFEA9\uFE8E\uFE91", 0, {0.88f, 0.12f, 0.10f, 1.0f}, {0.30f, 0.85f, 1.0f, 1.0f}, 3, 50.0f, 0.5f},
    {"BikeThunder", "Thunder", "\uFEAA\uFECB\uFEAD", 600, {0.15f, 0.42f, 0.98f, 1.0f}, {1.0f, 0.90f, 0.30f, 1.0f}, 3,
     58.0f, 0.6f},
    {"BikeMeteor", "Meteor", "\uFE8F\uFE8E\uFEEC\uFEB7", 1500, {0.20f, 0.85f, 0.30f, 1.0f}, {1.0f, 0.55f, 0.15f, 1.0f},
     4, 60.0f, 0.7f},
    {"BikeStorm", "Storm", "\uFEE5\uFE8E\uFED3\uFEEE\uFEC3", 3000, {0.98f, 0.76f, 0.12f, 1.0f},
     {1.0f, 0.30f, 0.85f, 1.0f}, 5, 65.0f, 0.8f},
}};

} // namespace Quarnel::Skyvane::Content
