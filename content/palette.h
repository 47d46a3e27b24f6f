/*
 * Compile-time RGBA constants, and two helpers that derive variants from them, for code that tints
 * models. The mesh builders pass these colours part by part into a MeshBuilder, so one model can
 * mix several without separate materials. Many entries are shared between unrelated models, so
 * check every use before changing one. The helpers return new colours and leave the constants
 * untouched.
 */
#pragma once
// The game's colours in one place, so a stage or an object reads the same everywhere.
#include "engine/core/math.h"

namespace Quarnel::Skyvane::Content::Palette {

// Neutral tint: bike shells, rails, life-bar pieces and the laser beam are built in it so that
// their colour can come from elsewhere. Any hue added here would reach all of them.
inline constexpr eng::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr eng::Color kBlack{0.02f, 0.02f, 0.03f, 1.0f};
inline constexpr eng::Color kTyre{0.07f, 0.07f, 0.08f, 1.0f};
inline constexpr eng::Color kChrome{0.78f, 0.80f, 0.84f, 1.0f};
inline constexpr eng::Color kSteel{0.46f, 0.48f, 0.52f, 1.0f};
inline constexpr eng::Color kDarkSteel{0.20f, 0.21f, 0.24f, 1.0f};
inline constexpr eng::Color kRiderSuit{0.12f, 0.12f, 0.15f, 1.0f};

// Road and sky of the night-city stage.
inline constexpr eng::Color kAsphalt{0.16f, 0.17f, 0.22f, 1.0f};
inline constexpr eng::Color kAsphaltDark{0.11f, 0.12f, 0.16f, 1.0f};
inline constexpr eng::Color kLaneLine{0.85f, 0.88f, 0.95f, 1.0f};
inline constexpr eng::Color kRailGlow{0.20f, 0.85f, 1.00f, 1.0f};
inline constexpr eng::Color kNight{0.03f, 0.04f, 0.09f, 1.0f};
inline constexpr eng::Color kSkylineWall{0.06f, 0.07f, 0.14f, 1.0f};
inline constexpr eng::Color kWindowWarm{1.00f, 0.80f, 0.42f, 1.0f};
// Also the bike's screen and the train's windscreen, not just city windows.
inline constexpr eng::Color kWindowCool{0.55f, 0.80f, 1.00f, 1.0f};
inline constexpr eng::Color kNeonPink{1.00f, 0.25f, 0.70f, 1.0f};

// Obstacles: each kind its own colour so the player tells them apart at speed.
inline constexpr eng::Color kBarrierRed{0.90f, 0.10f, 0.08f, 1.0f};
inline constexpr eng::Color kBarrierWhite{0.95f, 0.95f, 0.92f, 1.0f};
inline constexpr eng::Color kWarningAmber{1.00f, 0.62f, 0.05f, 1.0f};
inline constexpr eng::Color kLiftGreen{0.15f, 1.00f, 0.35f, 1.0f};
inline constexpr eng::Color kLiftPadBase{0.05f, 0.28f, 0.12f, 1.0f};
inline constexpr eng::Color kTrainBlue{0.10f, 0.30f, 0.85f, 1.0f};
inline constexpr eng::Color kTrainRoof{0.08f, 0.12f, 0.30f, 1.0f};
inline constexpr eng::Color kTrainWindow{1.00f, 0.90f, 0.55f, 1.0f};
inline constexpr eng::Color kHeadlight{1.00f, 0.98f, 0.85f, 1.0f};
inline constexpr eng::Color kTailLight{1.00f, 0.08f, 0.05f, 1.0f};
inline constexpr eng::Color kHazardYellow{1.00f, 0.82f, 0.05f, 1.0f};
inline constexpr eng::Color kDoorGrey{0.52f, 0.54f, 0.58f, 1.0f};
inline constexpr eng::Color kDoorPanel{0.40f, 0.42f, 0.46f, 1.0f};
// Shared by the laser emitters and the gear's hub; the beam meshes themselves are white.
inline constexpr eng::Color kLaserRed{1.00f, 0.10f, 0.12f, 1.0f};
inline constexpr eng::Color kPillarOrange{0.95f, 0.42f, 0.08f, 1.0f};
inline constexpr eng::Color kConcrete{0.58f, 0.57f, 0.54f, 1.0f};
inline constexpr eng::Color kGold{1.00f, 0.78f, 0.15f, 1.0f};
inline constexpr eng::Color kGoldDeep{0.85f, 0.55f, 0.05f, 1.0f};
inline constexpr eng::Color kSwitchIdle{1.00f, 0.22f, 0.10f, 1.0f};
inline constexpr eng::Color kSwitchUsed{0.20f, 1.00f, 0.40f, 1.0f};
inline constexpr eng::Color kShield{0.35f, 0.80f, 1.00f, 0.35f};
inline constexpr eng::Color kSmoke{0.25f, 0.25f, 0.27f, 0.55f};
inline constexpr eng::Color kSpark{1.00f, 0.70f, 0.25f, 1.0f};
inline constexpr eng::Color kFire{1.00f, 0.45f, 0.10f, 1.0f};
inline constexpr eng::Color kDust{0.65f, 0.62f, 0.55f, 0.6f};
// The life segment and outline meshes are built in kWhite, so none of the three life colours is
// baked into them.
inline constexpr eng::Color kLifeFull{0.25f, 1.00f, 0.45f, 1.0f};
inline constexpr eng::Color kLifeEmpty{0.30f, 0.31f, 0.36f, 1.0f};
inline constexpr eng::Color kLifeOutline{0.03f, 0.03f, 0.05f, 1.0f};
inline constexpr eng::Color kShadow{0.0f, 0.0f, 0.0f, 0.55f};

// Replaces the alpha instead of multiplying it: kShield with 0.5 gives 0.5, not 0.175.
inline constexpr eng::Color withAlpha(eng::Color c, float a) { return eng::Color{c.r, c.g, c.b, a}; }
// Scales brightness but keeps alpha. kLiftGreen at 0.6 becomes (0.09, 0.60, 0.21) with alpha still
// 1, the dim plate under the lift pad's arrows. Nothing is clamped, so a factor above 1 can push
// channels past 1.
inline constexpr eng::Color scaled(eng::Color c, float k) { return eng::Color{c.r * k, c.g * k, c.b * k, c.a}; }

} // namespace Quarnel::Skyvane::Content::Palette
