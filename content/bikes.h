#pragma once
// The four bikes of the shop: looks, handling and what they cost. The order is the save format's
// (stored bike numbers and unlock flags refer to it). The first is free; each later one costs
// a few runs' gold plus some free-coin videos, and handles better for it.
#include <array>

#include "content/library.h"
#include "engine/core/math.h"

namespace Quarnel::Skyvane::Content {

// Which body the bike wears (content/meshes/bike_meshes.cpp builds one per kind).
enum class BikeBody { Sport, Naked, Cruiser, Streamliner };

struct BikeEntry {
    const char* key;          // object name of the bike
    const char* titleEnglish;
    const char* titleFarsi;   // presentation forms in drawing order, as the widgets draw text unshaped
    int price;
    BikeBody body;
    eng::Color paint;
    eng::Color trail;
    int maxLife;
    float turnSpeed;
    float absorbRadius;
};

inline constexpr std::array<BikeEntry, kBikeCount> kBikes{{
    {.key = "BikeWind", .titleEnglish = "Wind", .titleFarsi = "\uFEA9\uFE8E\uFE91", .price = 0,
     .body = BikeBody::Sport, .paint = {0.88f, 0.12f, 0.10f, 1.0f}, .trail = {0.30f, 0.85f, 1.0f, 1.0f},
     .maxLife = 3, .turnSpeed = 50.0f, .absorbRadius = 0.5f},
    {.key = "BikeThunder", .titleEnglish = "Thunder", .titleFarsi = "\uFEAA\uFECB\uFEAD", .price = 300,
     .body = BikeBody::Naked, .paint = {0.15f, 0.42f, 0.98f, 1.0f}, .trail = {1.0f, 0.90f, 0.30f, 1.0f},
     .maxLife = 3, .turnSpeed = 60.0f, .absorbRadius = 0.65f},
    {.key = "BikeMeteor", .titleEnglish = "Meteor", .titleFarsi = "\uFE8F\uFE8E\uFEEC\uFEB7", .price = 700,
     .body = BikeBody::Cruiser, .paint = {0.20f, 0.85f, 0.30f, 1.0f}, .trail = {1.0f, 0.55f, 0.15f, 1.0f},
     .maxLife = 4, .turnSpeed = 56.0f, .absorbRadius = 0.9f},
    {.key = "BikeStorm", .titleEnglish = "Storm", .titleFarsi = "\uFEE5\uFE8E\uFED3\uFEEE\uFEC3", .price = 1200,
     .body = BikeBody::Streamliner, .paint = {0.98f, 0.76f, 0.12f, 1.0f}, .trail = {1.0f, 0.30f, 0.85f, 1.0f},
     .maxLife = 5, .turnSpeed = 66.0f, .absorbRadius = 0.8f},
}};

} // namespace Quarnel::Skyvane::Content
