#pragma once
// The scene's light and fog.
#include "engine/core/math.h"

namespace eng {

// Scene-wide light and fog: one directional light, an ambient term, and linear fog on the
// distance from the camera (it hides the far end of the tube where new road appears).
struct RenderSettings {
    Vec3 lightDirection{0.25f, -1.0f, 0.35f}; // the way the light travels; normalised when used
    Color lightColor{1.0f, 0.97f, 0.92f, 1.0f};
    Color ambientColor{0.38f, 0.40f, 0.46f, 1.0f};
    bool fog = true;
    Color fogColor{0.05f, 0.06f, 0.10f, 1.0f};
    float fogStart = 60.0f;
    float fogEnd = 150.0f;

    // From fogStart, the distance over which the fog thickens to full (never 0).
    float fogSpan() const { return fogEnd - fogStart > 1e-3f ? fogEnd - fogStart : 1e-3f; }
};

} // namespace eng
