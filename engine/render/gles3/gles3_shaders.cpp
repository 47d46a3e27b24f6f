#include "engine/render/gles3/gles3_shaders.h"

namespace eng::gles3 {

namespace {

// Light and fog are worked out per vertex; a fragment only blends what it is handed. The fog
// factor goes down unclamped and is clamped per pixel: distance is close to linear across a
// triangle, the clamp's corner at the fog's start is not.
const char* const kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;

uniform mat4 uViewProjection;
uniform vec4 uUvTransform; // xy scale, zw offset
uniform vec4 uColor;
uniform vec3 uCameraPosition;
uniform vec3 uToLight; // unit vector toward the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
// start, 1 / (end - start) (0: no fog), -, 1 when opaque (alpha written as 1)
uniform vec4 uFog;

out float vFog;
// The surface's colour times its light: all a fragment multiplies its texel by.
out vec4 vColor;
#if TWO_SIDED
out vec3 vBackColor;
#endif
#if TEXTURED
out vec2 vUv;
#endif

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vColor = aColor * uColor;
#if LIT
    // Inverse transpose of a rotation-and-scale matrix: divide each axis by its squared scale.
    mat3 m = mat3(aModel);
    vec3 s2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-8));
    float diffuse = dot(normalize(m * (aNormal / s2)), uToLight);
#if TWO_SIDED
    vBackColor = vColor.rgb * (uAmbient + uLightColor * max(-diffuse, 0.0));
#endif
    vColor.rgb *= uAmbient + uLightColor * max(diffuse, 0.0);
#endif
    vFog = (length(world.xyz - uCameraPosition) - uFog.x) * uFog.y;
#if TEXTURED
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
    gl_Position = uViewProjection * world;
}
)";

// highp: a software rasteriser turns every mediump value into a half float and back, which cost
// a fifth of the frame; a GPU's cost for these few operations is alike either way.
const char* const kFragmentBody = R"(
precision highp float;

in float vFog;
in vec4 vColor;
#if TWO_SIDED
in vec3 vBackColor;
#endif
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif

uniform vec3 uEmission;
uniform vec4 uFog; // as in the vertex shader: w is 1 when opaque
uniform vec3 uFogColor; // black for additive light, which fades out instead of turning fog-coloured

out vec4 fragColor;

void main() {
#if TWO_SIDED
    vec4 base = gl_FrontFacing ? vColor : vec4(vBackColor, vColor.a);
#else
    vec4 base = vColor;
#endif
#if TEXTURED
    base *= texture(uTexture, vUv);
#endif
    vec3 rgb = base.rgb + uEmission;
    // An opaque surface's alpha goes over 1 and is written as 1.
    fragColor = vec4(rgb + (uFogColor - rgb) * clamp(vFog, 0.0, 1.0), base.a + uFog.w);
}
)";

std::string withHeader(bool gles, unsigned variant, const char* body) {
    std::string s = gles ? "#version 300 es\n" : "#version 330 core\n";
    s += (variant & kVariantLit) ? "#define LIT 1\n" : "#define LIT 0\n";
    s += (variant & kVariantTextured) ? "#define TEXTURED 1\n" : "#define TEXTURED 0\n";
    s += (variant & kVariantTwoSided) ? "#define TWO_SIDED 1\n" : "#define TWO_SIDED 0\n";
    return s + body;
}

} // namespace

// Pass the same arguments to both functions for one program: the variant decides whether the
// stages share vDiffuse, vNormal or neither, and a mismatch fails to link.
std::string vertexShader(bool gles, unsigned variant) { return withHeader(gles, variant, kVertexBody); }
std::string fragmentShader(bool gles, unsigned variant) { return withHeader(gles, variant, kFragmentBody); }

} // namespace eng::gles3
