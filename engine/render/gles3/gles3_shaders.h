#pragma once
// The one shader pair every draw uses: GLSL ES 3.00, so the same text runs on phones and in
// WebGL2; a desktop GL 3.3 core context gets it with only the version line changed.
namespace eng::gles3 {

extern const char* const kVertexShader;
extern const char* const kFragmentShader;

// Attribute locations shared by the shaders and the vertex arrays.
enum Attribute : unsigned {
    kAttrPosition = 0,
    kAttrNormal = 1,
    kAttrUv = 2,
    kAttrColor = 3,
    kAttrModel = 4, // a mat4: locations 4..7, one per column
};

} // namespace eng::gles3
