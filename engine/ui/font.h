#pragma once
// User-interface fonts. Every font lives in one process-wide atlas that is baked (stb_truetype,
// through Dear ImGui) the first time a frame draws text, and again when a font is added later.
// The default font is NotoSans-Regular with NotoSansArabic-Regular merged into it, covering
// Latin, Latin-1, general punctuation, Arabic and the Arabic presentation forms A and B
// (U+FB50-U+FDFF, U+FE70-U+FEFF) that pre-joined Persian texts are written in.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Texture;

// A handle to one face of the atlas. Fonts are never freed, so a pointer to one stays valid.
class Font {
public:
    const std::string& name() const { return name_; }
    // Pixel height the glyphs are baked at; other sizes are scaled from it.
    float bakedSize() const { return bakedSize_; }
    // True when the face has this character (not its '?' stand-in). Bakes the atlas if needed.
    bool hasGlyph(std::uint32_t codepoint) const;
    // Width and height of UTF-8 text at `pixelSize`, lines split at '\n'.
    Vec2 measure(std::string_view text, float pixelSize) const;

    // The atlas face (an ImFont*), for the UI module.
    void* face() const;

private:
    friend struct FontLibrary;
    std::string name_;
    float bakedSize_ = 0.0f;
    int index_ = -1;
    std::string source_; // its files and size, so an equal face is made once
};

// A TrueType file, whether it fills in characters of the font before it, and the code points it
// is baked for (its face's ranges in the font's declaration, engine/ui/font_declaration.h).
struct FontFile {
    std::string path; // absolute, or relative to the font folders
    bool merge = false;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
};

// Where font files are looked for, in order, before the build's asset folder and the
// system's Noto folder. The app puts the folder next to its executable first.
void addFontDirectory(const std::string& directory);
// The full path of a font file, or empty when no folder has it.
std::string findFontFile(const std::string& fileName);

// The characters a merged face bakes, as (first, last) pairs, of those its declaration covers; by
// default all of them. A game that knows its texts passes just those (a smaller atlas bakes
// faster). Only the first call counts.
void setScriptGlyphs(std::span<const std::uint16_t> ranges);

// The default face (never null). A missing file is logged and replaced by ImGui's built-in font.
const Font& defaultFont();
// Adds a face made of `files` (the first one not merged), baked at `pixelSize`; returns it, or
// null (logged) when no file is found. Adding a name twice, or the same files at the same size
// under another name, returns the first face.
const Font* addFont(const std::string& name, const std::vector<FontFile>& files, float pixelSize = 36.0f);
// The face with this name, or null.
const Font* findFont(std::string_view name);

// Bakes the atlas now, if anything is unbaked: a start calls it on a worker while the window
// opens, so the first frame draws with it ready. Faces added later bake at their first use.
void bakeFontAtlas();

// The atlas as an RGBA8 texture (ImGui's row order: row 0 is the top of the atlas, which is
// how it is uploaded), baking it if needed. A new texture after every rebake.
const std::shared_ptr<const Texture>& fontAtlasTexture();

} // namespace eng
