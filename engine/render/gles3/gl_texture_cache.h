#pragma once
// GL copies of engine textures, keyed by texture id, for every renderer that draws them: each
// texture is uploaded on first use with its filter and wrap, and sweep() frees the copies of
// textures that are gone. Every call needs the GL context that made the copies to be current.
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace eng {

class Texture;

class GLTextureCache {
public:
    GLTextureCache() = default;
    ~GLTextureCache();
    GLTextureCache(const GLTextureCache&) = delete;
    GLTextureCache& operator=(const GLTextureCache&) = delete;

    // The GL name kept for `t` (0 when it was remembered as having none), or null when there is
    // no entry yet.
    const unsigned* find(const Texture& t) const;
    // Uploads `t`, whose pixels must fit its size, into a new GL texture, which is left bound to
    // GL_TEXTURE_2D with the unpack alignment at 1, and keeps its name.
    unsigned upload(const Texture& t);
    // Keeps 0 for `t`, so a texture that cannot be uploaded is not tried again.
    void rememberNone(const Texture& t);
    void sweep();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Texture> owner;
        bool tracked = false; // false for textures not owned by a shared_ptr: never swept
        unsigned id = 0;
    };
    Entry& add(const Texture& t, unsigned id);

    std::unordered_map<std::uint64_t, Entry> entries_;
};

} // namespace eng
