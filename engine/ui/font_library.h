#pragma once
// The process-wide font atlas behind eng::Font (private to engine/ui).
#include <imgui.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/ui/font.h"

namespace eng {

// What makes two faces the same: their files, in order, and their size.
std::string sourceKey(const std::vector<FontFile>& files, float size);

struct FontLibrary {
    struct Pending {
        Font* font = nullptr;
        std::vector<FontFile> files;
        float size = 0.0f;
    };

    static FontLibrary& get();
    FontLibrary();

    std::string find(const std::string& fileName) const;
    Font* make(const std::string& name, const std::vector<FontFile>& files, float size);
    // The face made from this sourceKey, or null.
    const Font* findSource(const std::string& source) const;
    // Adds the pending faces and rebakes when something changed (not while a frame uses it).
    void bake();
    // The face of `f` (null: the default), baking first.
    ImFont* face(const Font* f);

    // Held by every entry point: the atlas may bake on a worker while the engine is set up.
    std::recursive_mutex lock;
    ImFontAtlas atlas;
    std::vector<std::unique_ptr<Font>> fonts;
    std::vector<Pending> pending;
    std::vector<std::string> directories;
    // setScriptGlyphs: what merged faces bake of their ranges; empty: all of them.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> textGlyphs;
    bool textGlyphsSet = false;
    // The 0-terminated range lists the atlas's faces point at, kept as long as the faces.
    std::vector<std::unique_ptr<std::vector<ImWchar>>> rangeLists;
    std::shared_ptr<const Texture> texture;
    bool dirty = true;

private:
    void addPending();
    // The ranges `file` bakes in its face: all it declares, or, merged, what the texts use.
    const ImWchar* rangesOf(const FontFile& file, bool merged);
};

} // namespace eng
