#pragma once
// Sizes the models and the scenes agree on (world units). The bike's reference point rides at
// radius 5 and obstacles stand at radius 5.8, so the road surface is the 5.8 circle.
namespace Quarnel::Skyvane::Content {

inline constexpr float kRoadRadius = 5.8f;
inline constexpr float kRoadLength = 40.0f;
// Half the width of the floor (and of the ceiling) around its centre; the sides are open.
inline constexpr float kRoadHalfArc = 65.0f;
inline constexpr float kBackgroundRadius = 34.0f;
inline constexpr float kBackgroundLength = 40.0f;
// The bike's wheels reach the road 0.8 below its reference point.
inline constexpr float kBikeRideHeight = 0.8f;
inline constexpr float kWheelRadius = 0.4f;

} // namespace Quarnel::Skyvane::Content
