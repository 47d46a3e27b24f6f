#pragma once
// The shader pair every draw uses: GLSL ES 3.00, so the same text runs on phones and in WebGL2;
// a desktop GL 3.3 core context gets it with only the version line changed. It is built in a few
// variants, so a surface pays only for the work its look needs: a software rasteriser runs every
// branch of a shader for every pixel, taken or not.
#include <string>

namespace eng::gles3 {

// Attribute locations shared by the shaders and the vertex arrays.
enum Attribute : unsigned {
    kAttrPosition = 0,
    kAttrNormal = 1,
    kAttrUv = 2,
    kAttrColor = 3,
    kAttrModel = 4, // a mat4: locations 4..7, one per column
};

// Bits of a variant: what it works out beyond an untextured, unlit surface's look. Each variant a
// frame first draws with costs a software driver a shader compile on that frame, so there are
// only as many as pay for themselves per pixel.
enum Variant : unsigned {
    kVariantLit = 1u << 0,      // diffuse light and ambient, per vertex
    kVariantTextured = 1u << 1, // the main texture (without it nothing is sampled)
    // With kVariantLit: a surface drawn from both sides takes the back face's light there.
    kVariantTwoSided = 1u << 2,
    kVariantCount = 1u << 3,
};

constexpr bool validVariant(unsigned v) { return v < kVariantCount && (!(v & kVariantTwoSided) || (v & kVariantLit)); }

// The full source of a variant for a GLSL ES 3.00 (`gles`) or a GLSL 3.30 core context.
std::string vertexShader(bool gles, unsigned variant);
std::string fragmentShader(bool gles, unsigned variant);

} // namespace eng::gles3
