/*
 * Creates GL textures from engine pixels and keeps their names in a map from texture id to entry.
 * Callers ask find() first and on a miss call upload() or rememberNone(), which both store through
 * add(). An entry holds a weak pointer, so the cache does not keep the texture alive; sweep()
 * deletes GL copies whose owner has gone, and the destructor those that remain.
 */
#include "engine/render/gles3/gl_texture_cache.h"

#include <GLES3/gl3.h>

#include <utility>
#include <vector>

#include "engine/render/texture.h"

namespace eng {

namespace {
struct Filters {
    GLint min, mag;
    bool mipmaps;
};

Filters filters(FilterMode mode) {
    switch (mode) {
    case FilterMode::Nearest: return {GL_NEAREST, GL_NEAREST, false};
    case FilterMode::Bilinear: return {GL_LINEAR, GL_LINEAR, false};
    case FilterMode::Trilinear: return {GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, true};
    }
    return {GL_LINEAR, GL_LINEAR, false};
}
} // namespace

GLTextureCache::~GLTextureCache() {
    for (auto& [key, e] : entries_) {
        if (e.id) glDeleteTextures(1, &e.id);
    }
}

const unsigned* GLTextureCache::find(const Texture& t) const {
    auto it = entries_.find(t.id());
    return it == entries_.end() ? nullptr : &it->second.id;
}

GLTextureCache::Entry& GLTextureCache::add(const Texture& t, unsigned id) {
    Entry e;
    e.owner = t.weak_from_this();
    // For a texture that no shared_ptr owns, weak_from_this() is empty, which looks the same as
    // expired. Noting it now lets sweep() leave such entries alone.
    e.tracked = !e.owner.expired();
    e.id = id;
    return entries_.insert_or_assign(t.id(), e).first->second;
}

unsigned GLTextureCache::upload(const Texture& t) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels.data());
    const Filters f = filters(t.filter);
    if (f.mipmaps) {
        // Levels made here rather than by glGenerateMipmap, which costs a software driver a shader
        // compile on the first frame; the textures are small, so this is quick.
        std::vector<std::uint8_t> a, b;
        const std::uint8_t* src = t.pixels.data();
        int w = t.width, h = t.height;
        // The chain must reach 1x1: with levels missing, a mipmap filter makes the texture
        // incomplete.
        for (GLint level = 1; w > 1 || h > 1; ++level) {
            int nw = 0, nh = 0;
            halveRgba8(src, w, h, a, nw, nh);
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, a.data());
            // After the swap b holds the level just made, the source for the next, and a is free
            // to be overwritten.
            std::swap(a, b);
            src = b.data();
            w = nw;
            h = nh;
        }
    }
    const GLint wrap = t.wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // GL's default min filter expects mipmaps, so this is needed even for textures with level 0
    // alone.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f.min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f.mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return add(t, id).id;
}

void GLTextureCache::rememberNone(const Texture& t) { add(t, 0); }

void GLTextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.tracked && it->second.owner.expired()) {
            if (it->second.id) glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace eng
