/*
 * Holds a compile-time table in which a stage's index is its identity: entry i takes its scene
 * name from kStageScenes[i] and carries its titles, price and a complete look by value. The look
 * pairs one Scenery kind, which selects the shapes, with the colours, light and fog that tint
 * them. Everything is constexpr data with no set-up call, so it can be read during static
 * initialisation, and a change to it takes a rebuild.
 */
#pragma once
// The four stages of the shop: their run scenes, titles, prices and looks. The order is the save
// format's (stored stage numbers and unlock flags refer to it). The first is free.
#include <array>

#include "content/library.h"
#include "engine/core/math.h"
#include "game/data/scene_names.h"

namespace Quarnel::Skyvane::Content {

// What stands beyond the road's open sides (content/looks and content/meshes draw each kind).
enum class Scenery { City, Dunes, Peaks, Stars };

// An aggregate filled by designated initialisers, which must follow the order of declaration:
// moving a field here means moving it in each entry of kStages too.
struct StageLook {
    Scenery scenery;
    // The lane line has to stand out from the asphalt, so it is light on three stages but a deep
    // blue on the pale Ice road.
    eng::Color asphaltDark, asphalt, laneLine; // the road texture
    eng::Color railGlow;                       // kerbs along the road's edges
    eng::Color sky, skyAccent, skyLight;       // the wall beyond the road: base, shapes, lights
    eng::Color decorA, decorB;                 // the glowing pieces spanning the scenery
    // Sharing one colour lets fully fogged geometry merge into the cleared background. It need not
    // be dark: Ice uses a pale blue-grey.
    eng::Color night;                          // fog and the camera's clear colour
    // Points downward (negative y) on each stage but is not always unit length: City's is about
    // 1.14 long, Space's exactly 1.
    eng::Vec3 lightDirection;
    eng::Color lightColor, ambientColor;
    // Start stays below end; Ice closes in soonest at 50 to 170, Space latest at 90 to 230.
    float fogStart, fogEnd;
};

struct StageEntry {
    const char* sceneName;
    const char* titleEnglish;
    // The letters are already joined and reversed for left-to-right drawing, so shaping or
    // reordering them again would garble the title.
    const char* titleFarsi; // presentation forms in drawing order
    int price;
    StageLook look;
};

// Append new stages at the end, since moving an entry would shift the meaning of saved numbers. If
// kStageCount grows without a matching entry here, the extra slot still compiles, with null
// strings and price 0. Equal colours, such as City's railGlow and decorB, are separate copies, so
// change both to keep them matched.
inline constexpr std::array<StageEntry, kStageCount> kStages{{
    {.sceneName = kStageScenes[0], .titleEnglish = "City", .titleFarsi = "\uFEAE\uFEEC\uFEB7", .price = 0,
     .look = {.scenery = Scenery::City,
              .asphaltDark = {0.11f, 0.12f, 0.16f, 1.0f}, .asphalt = {0.16f, 0.17f, 0.22f, 1.0f},
              .laneLine = {0.85f, 0.88f, 0.95f, 1.0f}, .railGlow = {0.20f, 0.85f, 1.00f, 1.0f},
              .sky = {0.06f, 0.07f, 0.14f, 1.0f}, .skyAccent = {1.00f, 0.80f, 0.42f, 1.0f},
              .skyLight = {0.55f, 0.80f, 1.00f, 1.0f},
              .decorA = {1.00f, 0.25f, 0.70f, 1.0f}, .decorB = {0.20f, 0.85f, 1.00f, 1.0f},
              .night = {0.03f, 0.04f, 0.09f, 1.0f}, .lightDirection = {0.3f, -1.0f, 0.45f},
              .lightColor = {0.95f, 0.95f, 1.0f, 1.0f}, .ambientColor = {0.42f, 0.44f, 0.55f, 1.0f},
              .fogStart = 70.0f, .fogEnd = 190.0f}},
    {.sceneName = kStageScenes[1], .titleEnglish = "Desert", .titleFarsi = "\uFEAE\uFEF3\uFEEE\uFEDB", .price = 250,
     .look = {.scenery = Scenery::Dunes,
              .asphaltDark = {0.42f, 0.30f, 0.20f, 1.0f}, .asphalt = {0.55f, 0.40f, 0.26f, 1.0f},
              .laneLine = {1.00f, 0.92f, 0.70f, 1.0f}, .railGlow = {1.00f, 0.55f, 0.12f, 1.0f},
              .sky = {0.85f, 0.42f, 0.22f, 1.0f}, .skyAccent = {0.55f, 0.22f, 0.16f, 1.0f},
              .skyLight = {1.00f, 0.90f, 0.55f, 1.0f},
              .decorA = {1.00f, 0.70f, 0.20f, 1.0f}, .decorB = {1.00f, 0.35f, 0.15f, 1.0f},
              .night = {0.55f, 0.28f, 0.20f, 1.0f}, .lightDirection = {-0.6f, -0.7f, 0.35f},
              .lightColor = {1.0f, 0.85f, 0.65f, 1.0f}, .ambientColor = {0.60f, 0.46f, 0.40f, 1.0f},
              .fogStart = 60.0f, .fogEnd = 200.0f}},
    {.sceneName = kStageScenes[2], .titleEnglish = "Ice", .titleFarsi = "\uFEA6\uFEF3", .price = 500,
     .look = {.scenery = Scenery::Peaks,
              .asphaltDark = {0.55f, 0.66f, 0.78f, 1.0f}, .asphalt = {0.70f, 0.80f, 0.90f, 1.0f},
              .laneLine = {0.15f, 0.45f, 0.85f, 1.0f}, .railGlow = {0.55f, 1.00f, 0.95f, 1.0f},
              .sky = {0.30f, 0.42f, 0.62f, 1.0f}, .skyAccent = {0.92f, 0.96f, 1.00f, 1.0f},
              .skyLight = {0.45f, 1.00f, 0.75f, 1.0f},
              .decorA = {0.45f, 1.00f, 0.75f, 1.0f}, .decorB = {0.60f, 0.55f, 1.00f, 1.0f},
              .night = {0.62f, 0.72f, 0.85f, 1.0f}, .lightDirection = {0.2f, -1.0f, -0.3f},
              .lightColor = {0.90f, 0.95f, 1.0f, 1.0f}, .ambientColor = {0.55f, 0.62f, 0.72f, 1.0f},
              .fogStart = 50.0f, .fogEnd = 170.0f}},
    {.sceneName = kStageScenes[3], .titleEnglish = "Space", .titleFarsi = "\uFE8E\uFEC0\uFED3", .price = 900,
     .look = {.scenery = Scenery::Stars,
              .asphaltDark = {0.10f, 0.04f, 0.16f, 1.0f}, .asphalt = {0.18f, 0.08f, 0.26f, 1.0f},
              .laneLine = {1.00f, 0.30f, 0.90f, 1.0f}, .railGlow = {0.75f, 0.30f, 1.00f, 1.0f},
              .sky = {0.01f, 0.01f, 0.04f, 1.0f}, .skyAccent = {0.35f, 0.15f, 0.55f, 1.0f},
              .skyLight = {1.00f, 1.00f, 1.00f, 1.0f},
              .decorA = {0.30f, 1.00f, 0.90f, 1.0f}, .decorB = {1.00f, 0.40f, 0.20f, 1.0f},
              .night = {0.01f, 0.0f, 0.03f, 1.0f}, .lightDirection = {0.0f, -0.8f, 0.6f},
              .lightColor = {0.85f, 0.80f, 1.0f, 1.0f}, .ambientColor = {0.35f, 0.30f, 0.50f, 1.0f},
              .fogStart = 90.0f, .fogEnd = 230.0f}},
}};
// Compares the two lengths only; the names stay paired through the matching indices above.
static_assert(kStageScenes.size() == kStages.size(), "every stage has its run scene in game/data/scene_names.h");

} // namespace Quarnel::Skyvane::Content
