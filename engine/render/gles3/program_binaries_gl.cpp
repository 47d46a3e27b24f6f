/*
 * Carries linked programs between the current GL context and a ProgramBinaries store. For a new
 * program the order is linkFromBinary and, when that returns false, askForBinary, the link from
 * sources, then keepBinary, with the same key throughout. A null or disabled store makes all three
 * do nothing, so callers need no check of their own.
 */
#include "engine/render/gles3/program_binaries.h"

#include <GLES3/gl3.h>

namespace eng::gles3 {

#ifndef __EMSCRIPTEN__
namespace {
std::string glString(GLenum name) {
    const char* s = reinterpret_cast<const char*>(glGetString(name));
    // glGetString returns null when it fails, and a std::string must not be built from null.
    return s ? s : "";
}
} // namespace
#endif

#ifdef __EMSCRIPTEN__
// WebGL has no program binaries.
bool linkFromBinary(const ProgramBinaries*, unsigned, std::uint64_t) { return false; }
void askForBinary(const ProgramBinaries*, unsigned) {}
void keepBinary(ProgramBinaries*, unsigned, std::uint64_t) {}
std::string driverKey() { return {}; }
#else
bool linkFromBinary(const ProgramBinaries* store, unsigned program, std::uint64_t key) {
    if (!store || !store->enabled()) return false;
    const ProgramBinary* binary = store->find(key);
    if (!binary) return false;
    // The call returns nothing; a refusal shows in the link status read below.
    glProgramBinary(program, binary->format, binary->bytes.data(), static_cast<GLsizei>(binary->bytes.size()));
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    // A refused binary leaves an error on some drivers; the sources' link that follows is clean.
    while (glGetError() != GL_NO_ERROR) {}
    return false;
}

void askForBinary(const ProgramBinaries* store, unsigned program) {
    if (store && store->enabled()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void keepBinary(ProgramBinaries* store, unsigned program, std::uint64_t key) {
    if (!store || !store->enabled()) return;
    GLint size = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &size);
    if (size <= 0) return;
    ProgramBinary binary;
    binary.bytes.resize(static_cast<std::size_t>(size));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(program, size, &written, &format, binary.bytes.data());
    if (written <= 0) return;
    // The driver may write less than the length it announced, so the unused tail is cut before
    // storing.
    binary.bytes.resize(static_cast<std::size_t>(written));
    binary.format = format;
    store->put(key, std::move(binary));
}

std::string driverKey() {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    // No formats: nothing to keep (WebGL, some drivers); an empty key turns the store off.
    if (formats <= 0) return {};
    // The newlines keep the parts apart: without them "ab" + "c" and "a" + "bc" would give the
    // same key.
    return glString(GL_VENDOR) + "\n" + glString(GL_RENDERER) + "\n" + glString(GL_VERSION);
}
#endif

} // namespace eng::gles3
