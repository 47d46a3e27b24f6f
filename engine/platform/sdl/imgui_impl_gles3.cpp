// Dear ImGui's own OpenGL 3 renderer backend, built for GL ES 3 (the library ships it as a
// source file). Its GL calls go to whatever context is current, ES or desktop core. Its shader
// calls go through the functions below first (ImGuiProgramBinaries).
#include "engine/platform/sdl/imgui_program_binaries.h"

#include <GLES3/gl3.h>

#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/render/gles3/program_binaries.h"

namespace eng {

namespace {

ProgramBinaries* gStore = nullptr;
// The shaders whose compile waits for the link, by name, with their sources.
std::unordered_map<GLuint, std::string> gDeferred;

bool deferred(GLuint shader) { return gStore && gDeferred.count(shader) != 0; }

} // namespace

ImGuiProgramBinaries::ImGuiProgramBinaries(ProgramBinaries* store) {
    gStore = store && store->enabled() ? store : nullptr;
}

// The backend links what it compiles, and deletes its shaders after: nothing is left deferred.
ImGuiProgramBinaries::~ImGuiProgramBinaries() {
    gDeferred.clear();
    gStore = nullptr;
}

namespace imgui_gl {

void shaderSource(GLuint shader, GLsizei count, const GLchar* const* strings, const GLint* lengths) {
    glShaderSource(shader, count, strings, lengths);
    if (!gStore) return;
    std::string text;
    for (GLsizei i = 0; i < count; ++i) {
        const bool sized = lengths && lengths[i] >= 0;
        text.append(strings[i], sized ? static_cast<std::size_t>(lengths[i]) : std::strlen(strings[i]));
    }
    gDeferred[shader] = std::move(text);
}

void compileShader(GLuint shader) {
    if (!deferred(shader)) glCompileShader(shader);
}

// A deferred shader reads as compiled, with no log, until its link says otherwise.
void getShaderiv(GLuint shader, GLenum name, GLint* out) {
    if (deferred(shader) && (name == GL_COMPILE_STATUS || name == GL_INFO_LOG_LENGTH)) {
        *out = name == GL_COMPILE_STATUS ? GL_TRUE : 0;
        return;
    }
    glGetShaderiv(shader, name, out);
}

void linkProgram(GLuint program) {
    if (!gStore) {
        glLinkProgram(program);
        return;
    }
    GLuint shaders[2] = {};
    GLsizei count = 0;
    glGetAttachedShaders(program, 2, &count, shaders);
    std::string vertex, fragment;
    bool known = count == 2;
    for (GLsizei i = 0; i < count; ++i) {
        const auto it = gDeferred.find(shaders[i]);
        GLint type = 0;
        glGetShaderiv(shaders[i], GL_SHADER_TYPE, &type);
        if (it == gDeferred.end()) known = false;
        else (type == GL_VERTEX_SHADER ? vertex : fragment) = it->second;
    }
    const std::uint64_t key = programSourceKey(vertex, fragment);
    const bool linked = known && gles3::linkFromBinary(gStore, program, key);
    for (GLsizei i = 0; i < count; ++i) {
        if (gDeferred.erase(shaders[i]) && !linked) glCompileShader(shaders[i]);
    }
    if (linked) return;
    gles3::askForBinary(gStore, program);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE && known) gles3::keepBinary(gStore, program, key);
}

} // namespace imgui_gl

} // namespace eng

#define glShaderSource eng::imgui_gl::shaderSource
#define glCompileShader eng::imgui_gl::compileShader
#define glGetShaderiv eng::imgui_gl::getShaderiv
#define glLinkProgram eng::imgui_gl::linkProgram
#define IMGUI_IMPL_OPENGL_ES3
#include <imgui_impl_opengl3.cpp>
