/*
 * Builds the GLSL source for the vertex and fragment stages of a shader variant. Each source is a
 * version line, two defines taken from the variant bits, and a fixed body whose #if blocks read
 * those defines. The vertex stage places an instance in the world and passes on either a finished
 * diffuse term or a normal, and the fragment stage turns that into light, then adds emission and
 * fog.
 */
#include "engine/render/gles3/gles3_shaders.h"

namespace eng::gles3 {

namespace {

// The floor of 1e-8 on the squared scale keeps an axis scaled to zero from dividing by zero. With
// a scale of 2 on x, s2.x is 4, so a normal's x comes out as 2 / 4 = 0.5, the inverse scale.
const char* const kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;

uniform mat4 uViewProjection;
uniform vec4 uUvTransform; // xy scale, zw offset
uniform vec3 uCameraPosition;
uniform vec3 uToLight; // unit vector toward the light

out vec3 vToEye;
#if LIT && VERTEX_LIGHT
out float vDiffuse; // the front face's, unclamped
#elif LIT
out vec3 vNormal;
#endif
out vec2 vUv;
out vec4 vColor;

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
#if LIT
    // Inverse transpose of a rotation-and-scale matrix: divide each axis by its squared scale.
    mat3 m = mat3(aModel);
    vec3 s2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-8));
    vec3 normal = m * (aNormal / s2);
#if VERTEX_LIGHT
    vDiffuse = dot(normalize(normal), uToLight);
#else
    vNormal = normal;
#endif
#endif
    vToEye = world.xyz - uCameraPosition;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Fog starting at 10 and ending at 30 has uFog.y = 0.05, so a pixel 20 from the eye gets f = 0.5.
// Back faces flip the sign of the light term, so both sides of a surface can be lit.
const char* const kFragmentBody = R"(
precision mediump float;

in highp vec3 vToEye;
#if LIT && VERTEX_LIGHT
in float vDiffuse;
#elif LIT
in vec3 vNormal;
#endif
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform highp vec3 uToLight; // as in the vertex shader: a shared uniform has one precision
uniform vec3 uLightColor;
uniform vec3 uAmbient;
// start, 1 / (end - start) (0: no fog), -, 1 when opaque (alpha written as 1)
uniform vec4 uFog;
uniform vec3 uFogColor; // black for additive light, which fades out instead of turning fog-coloured

out vec4 fragColor;

void main() {
    vec4 base = texture(uTexture, vUv) * uColor * vColor;
    vec3 rgb = base.rgb;
#if LIT && VERTEX_LIGHT
    rgb *= uAmbient + uLightColor * max(gl_FrontFacing ? vDiffuse : -vDiffuse, 0.0);
#elif LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    rgb *= uAmbient + uLightColor * max(dot(n, uToLight), 0.0);
#endif
    rgb += uEmission;
    float f = clamp((length(vToEye) - uFog.x) * uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(rgb, uFogColor, f), max(base.a, uFog.w));
}
)";

std::string withHeader(bool gles, unsigned variant, const char* body) {
    // GLSL wants #version ahead of everything but comments and white space, so the defines follow
    // it. Both are written even when 0, because GLSL ES rejects an undefined name in #if.
    std::string s = gles ? "#version 300 es\n" : "#version 330 core\n";
    s += (variant & kVariantLit) ? "#define LIT 1\n" : "#define LIT 0\n";
    s += (variant & kVariantVertexLight) ? "#define VERTEX_LIGHT 1\n" : "#define VERTEX_LIGHT 0\n";
    return s + body;
}

} // namespace

// Pass the same arguments to both functions for one program: the variant decides whether the
// stages share vDiffuse, vNormal or neither, and a mismatch fails to link.
std::string vertexShader(bool gles, unsigned variant) { return withHeader(gles, variant, kVertexBody); }
std::string fragmentShader(bool gles, unsigned variant) { return withHeader(gles, variant, kFragmentBody); }

} // namespace eng::gles3
