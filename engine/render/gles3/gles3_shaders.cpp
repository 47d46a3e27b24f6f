#include "engine/render/gles3/gles3_shaders.h"

namespace eng::gles3 {

const char* const kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;

uniform mat4 uViewProjection;
uniform vec4 uUvTransform; // xy scale, zw offset

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // Inverse transpose of a rotation-and-scale matrix: divide each axis by its squared scale.
    mat3 m = mat3(aModel);
    vec3 s2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-8));
    vNormal = m * (aNormal / s2);
    vWorld = world.xyz;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const char* const kFragmentShader = R"(
precision mediump float;

in highp vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uLit;
uniform vec3 uToLight;   // unit vector toward the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform highp vec3 uCameraPosition;
uniform vec4 uFog;       // start, 1 / (end - start), enabled, additive blend
uniform vec3 uFogColor;
uniform float uOpaque;

out vec4 fragColor;

void main() {
    vec4 base = texture(uTexture, vUv) * uColor * vColor;
    vec3 rgb = base.rgb;
    if (uLit > 0.5) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        rgb *= uAmbient + uLightColor * max(dot(n, uToLight), 0.0);
    }
    rgb += uEmission;
    if (uFog.z > 0.5) {
        float f = clamp((length(vWorld - uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
        // Additive light fades out in fog instead of turning fog-coloured.
        rgb = uFog.w > 0.5 ? rgb * (1.0 - f) : mix(rgb, uFogColor, f);
    }
    fragColor = vec4(rgb, uOpaque > 0.5 ? 1.0 : base.a);
}
)";

} // namespace eng::gles3
