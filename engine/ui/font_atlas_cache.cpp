/*
 * Saves a built ImFontAtlas to a file and supplies an ImGui builder that loads it back instead of
 * rasterising. When ImGui runs the builder, it registers the custom rectangles, tries restore(),
 * and falls back to stb_truetype if the file does not match. The file holds a magic, a format
 * number, an input key, a content hash and a body, and writeFontAtlasCache() and restore() must
 * agree on their order. The path and the read flag are globals under one mutex, because the
 * builder callback receives nothing but the atlas.
 */
#include "engine/ui/font_atlas_cache.h"

#include <imgui_internal.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/core/byte_reader.h"
#include "engine/core/file_io.h"
#include "engine/core/hash.h"

namespace eng {

namespace {

constexpr char kMagic[4] = {'S', 'V', 'F', 'A'};
// Has to change with the body's layout, FontRecord included. The input key would not notice such a
// change: of the stored structs it covers just ImFontGlyph's size.
constexpr std::uint32_t kFormat = 1;

// Turns a pointer into a position, which is the same in every run with the same fonts. A font that
// is not in the atlas, or null as for a rectangle without one, gives -1.
int fontIndex(const ImFontAtlas& atlas, const ImFont* font) {
    for (int i = 0; i < atlas.Fonts.Size; ++i) {
        if (atlas.Fonts[i] == font) return i;
    }
    return -1;
}

// Everything the stb_truetype builder reads, custom rectangles registered.
std::uint64_t inputKey(const ImFontAtlas& atlas) {
    Hash64 k;
    k.addValue(IMGUI_VERSION_NUM);
    k.addValue(sizeof(ImFontGlyph));
    k.addValue(atlas.Flags);
    k.addValue(atlas.TexDesiredWidth);
    k.addValue(atlas.TexGlyphPadding);
    k.addValue(atlas.Fonts.Size);
    k.addValue(atlas.ConfigData.Size);
    for (const ImFontConfig& c : atlas.ConfigData) {
        k.addValue(c.FontDataSize);
        // The file's contents are hashed, not the pointer, whose value differs from run to run.
        k.add(c.FontData, static_cast<std::size_t>(c.FontDataSize));
        k.addValue(c.FontNo);
        k.addValue(c.SizePixels);
        k.addValue(c.OversampleH);
        k.addValue(c.OversampleV);
        k.addValue(c.PixelSnapH);
        k.addValue(c.GlyphExtraSpacing);
        k.addValue(c.GlyphOffset);
        for (const ImWchar* r = c.GlyphRanges; r && *r; ++r) k.addValue(*r);
        // Ends the list, so that its last code point cannot be confused with the field that
        // follows; a null list adds just this zero.
        k.addValue(ImWchar(0));
        k.addValue(c.GlyphMinAdvanceX);
        k.addValue(c.GlyphMaxAdvanceX);
        k.addValue(c.MergeMode);
        k.addValue(c.FontBuilderFlags);
        k.addValue(c.RasterizerMultiply);
        k.addValue(c.EllipsisChar);
        k.addValue(fontIndex(atlas, c.DstFont));
    }
    // X and Y are left out because the packer produces them. The key is taken after packing when
    // the file is written but before it when the file is read, and the two must be equal.
    k.addValue(atlas.CustomRects.Size);
    for (const ImFontAtlasCustomRect& r : atlas.CustomRects) {
        k.addValue(r.Width);
        k.addValue(r.Height);
        k.addValue(r.GlyphID);
        k.addValue(fontIndex(atlas, r.Font));
    }
    return k.value();
}

// Stored as raw memory. Its seven four-byte fields leave no padding, so equal records give equal
// bytes and the same content hash.
struct FontRecord {
    float size = 0, ascent = 0, descent = 0;
    std::int32_t config = -1;
    std::int32_t configCount = 0;
    std::int32_t surface = 0;
    std::int32_t glyphs = 0;
};

// Appends values in the machine's own byte order and layout, so T must be a type that can be
// copied as plain bytes.
class Writer {
public:
    std::vector<unsigned char> out;
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof(v));
    }
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        out.insert(out.end(), b, b + n);
    }
};

// Far above the largest atlas ImGui builds (16384 × 16384 coverage and its glyphs).
constexpr std::size_t kMaxFileBytes = std::size_t{512} << 20;

// A glyph table's or the coverage's bytes, in place in the file.
const unsigned char* take(ByteReader& r, std::size_t n) {
    std::string_view b;
    return r.take(n, b) ? reinterpret_cast<const unsigned char*>(b.data()) : nullptr;
}

// Fills the built atlas from the file, or leaves it untouched when the file does not fit.
bool restore(ImFontAtlas& atlas, const std::string& path) {
    const std::optional<std::string> read = readFile(path, kMaxFileBytes);
    if (!read) return false;
    const std::string_view file = *read;
    ByteReader head(file);
    char magic[4];
    std::uint32_t format = 0;
    std::uint64_t key = 0, contentHash = 0;
    if (!head.bytes(magic, 4) || std::memcmp(magic, kMagic, 4) != 0 || !head.value(format) || format != kFormat ||
        !head.value(key) || !head.value(contentHash)) {
        return false;
    }
    // The caller must have registered the custom rectangles already, since the key written to the
    // file includes them.
    if (key != inputKey(atlas)) return false;
    // 4 + 4 + 8 + 8 = 24 bytes. The content hash covers what follows them, not the header itself.
    const std::size_t headSize = 4 + sizeof(format) + sizeof(key) + sizeof(contentHash);
    Hash64 h;
    h.add(file.substr(headSize));
    if (h.value() != contentHash) return false;

    ByteReader r(file.substr(headSize));
    std::int32_t w = 0, hgt = 0, rects = 0, fonts = 0;
    // Signs and limits are checked before the sizes are multiplied as size_t. The largest product,
    // 16384 × 16384, is 256 MiB and stays under kMaxFileBytes.
    if (!r.value(w) || !r.value(hgt) || w <= 0 || hgt <= 0 || w > 16384 || hgt > 16384) return false;
    if (!r.value(rects) || rects != atlas.CustomRects.Size) return false;
    std::vector<unsigned short> rectXY(static_cast<std::size_t>(rects) * 2);
    if (!r.bytes(rectXY.data(), rectXY.size() * sizeof(unsigned short))) return false;
    if (!r.value(fonts) || fonts != atlas.Fonts.Size) return false;
    std::vector<FontRecord> records(static_cast<std::size_t>(fonts));
    std::vector<const unsigned char*> glyphData(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        FontRecord& f = records[i];
        // The order matters: a negative glyph count must be refused before the cast, which would
        // turn -1 into a huge length.
        if (!r.value(f) || f.config < 0 || f.config >= atlas.ConfigData.Size || f.glyphs < 0 ||
            !(glyphData[i] = take(r, static_cast<std::size_t>(f.glyphs) * sizeof(ImFontGlyph)))) {
            return false;
        }
    }
    // Like glyphData, this points into `read`, which lives until the function returns. The atlas
    // is not written before these last checks pass, so a refused file leaves it fit for the
    // fallback builder.
    const unsigned char* pixels = take(r, static_cast<std::size_t>(w) * hgt);
    if (!pixels || !r.done()) return false;

    // As ImGui's builder leaves the atlas before its last step.
    for (int i = 0; i < rects; ++i) {
        atlas.CustomRects[i].X = rectXY[2 * static_cast<std::size_t>(i)];
        atlas.CustomRects[i].Y = rectXY[2 * static_cast<std::size_t>(i) + 1];
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        const FontRecord& f = records[i];
        ImFont* font = atlas.Fonts[static_cast<int>(i)];
        // Comes first because it resets the size, metrics and glyphs that are filled in below.
        font->ClearOutputData();
        font->FontSize = f.size;
        font->ConfigData = &atlas.ConfigData[f.config];
        font->ConfigDataCount = static_cast<short>(f.configCount);
        font->ContainerAtlas = &atlas;
        font->Ascent = f.ascent;
        font->Descent = f.descent;
        font->Glyphs.resize(f.glyphs);
        if (f.glyphs > 0)
            std::memcpy(font->Glyphs.Data, glyphData[i], static_cast<std::size_t>(f.glyphs) * sizeof(ImFontGlyph));
        // The tab glyph is added by the lookup table, which is built again below.
        if (!font->Glyphs.empty() && font->Glyphs.back().Codepoint == '\t') font->Glyphs.pop_back();
        font->MetricsTotalSurface = f.surface;
        font->DirtyLookupTables = true;
    }
    atlas.TexWidth = w;
    atlas.TexHeight = hgt;
    // Converts pixel positions to texture coordinates: in an atlas 512 wide, pixel 256 maps to
    // 0.5.
    atlas.TexUvScale = ImVec2(1.0f / static_cast<float>(w), 1.0f / static_cast<float>(hgt));
    // The atlas frees this with ImGui's allocator when its texture data is cleared, so it must
    // come from IM_ALLOC.
    atlas.TexPixelsAlpha8 = static_cast<unsigned char*>(IM_ALLOC(static_cast<std::size_t>(w) * hgt));
    std::memcpy(atlas.TexPixelsAlpha8, pixels, static_cast<std::size_t>(w) * hgt);
    // Draws ImGui's own shapes into the custom rectangles and builds the glyph lookup tables, so
    // the rectangle positions, texture size, UV scale and pixels must be in place by now.
    ImFontAtlasBuildFinish(&atlas);
    return true;
}

std::mutex gLock;
std::string gPath;
bool gRead = false;

bool buildFromCache(ImFontAtlas* atlas) {
    std::string path;
    {
        // The path is copied so that the lock is not held during the file read or a full bake.
        // Clearing the flag here means a fallback build reports false.
        const std::lock_guard<std::mutex> hold(gLock);
        path = gPath;
        gRead = false;
    }
    // As ImGui's builder starts: the custom rectangles registered, the old texture dropped.
    ImFontAtlasBuildInit(atlas);
    atlas->TexID = nullptr;
    atlas->TexWidth = atlas->TexHeight = 0;
    atlas->TexUvScale = ImVec2(0.0f, 0.0f);
    atlas->TexUvWhitePixel = ImVec2(0.0f, 0.0f);
    atlas->ClearTexData();
    // Tests bake fonts of their own all the time: a file that does not fit is no news.
    if (!path.empty() && restore(*atlas, path)) {
        const std::lock_guard<std::mutex> hold(gLock);
        gRead = true;
        return true;
    }
    return ImFontAtlasGetBuilderForStbTruetype()->FontBuilder_Build(atlas);
}

} // namespace

bool writeFontAtlasCache(ImFontAtlas& atlas, const std::string& path) {
    if (!atlas.IsBuilt() || !atlas.TexPixelsAlpha8 || atlas.TexWidth <= 0 || atlas.TexHeight <= 0) return false;
    // The body is collected separately because its hash stands in front of it in the file.
    Writer body;
    body.value(std::int32_t{atlas.TexWidth});
    body.value(std::int32_t{atlas.TexHeight});
    body.value(std::int32_t{atlas.CustomRects.Size});
    for (const ImFontAtlasCustomRect& r : atlas.CustomRects) {
        body.value(r.X);
        body.value(r.Y);
    }
    body.value(std::int32_t{atlas.Fonts.Size});
    for (const ImFont* font : atlas.Fonts) {
        FontRecord f;
        f.size = font->FontSize;
        f.ascent = font->Ascent;
        f.descent = font->Descent;
        // A pointer into ConfigData becomes an index, which restore() turns back into a pointer
        // into its own array.
        f.config = font->ConfigData ? static_cast<std::int32_t>(font->ConfigData - atlas.ConfigData.Data) : -1;
        f.configCount = font->ConfigDataCount;
        f.surface = font->MetricsTotalSurface;
        f.glyphs = font->Glyphs.Size;
        // Returns before replaceFile() is reached, so a cache file already there is left alone.
        if (f.config < 0 || f.config >= atlas.ConfigData.Size) return false;
        body.value(f);
        body.bytes(font->Glyphs.Data, static_cast<std::size_t>(font->Glyphs.Size) * sizeof(ImFontGlyph));
    }
    body.bytes(atlas.TexPixelsAlpha8, static_cast<std::size_t>(atlas.TexWidth) * atlas.TexHeight);
    Hash64 h;
    h.add(body.out.data(), body.out.size());
    Writer file;
    file.bytes(kMagic, 4);
    file.value(kFormat);
    // Hashes the font files' bytes again, so the atlas must still hold its input data when it is
    // saved.
    file.value(inputKey(atlas));
    file.value(h.value());
    file.bytes(body.out.data(), body.out.size());

    return replaceFile(path, std::string_view(reinterpret_cast<const char*>(file.out.data()), file.out.size()));
}

// The atlas keeps the returned pointer, hence the static object. The path is read when the build
// runs, so the latest call decides it; an empty path skips the cache.
const ImFontBuilderIO* cachedFontBuilder(const std::string& path) {
    static ImFontBuilderIO io;
    const std::lock_guard<std::mutex> hold(gLock);
    io.FontBuilder_Build = buildFromCache;
    gPath = path;
    return &io;
}

bool lastBuildReadTheCache() {
    const std::lock_guard<std::mutex> hold(gLock);
    return gRead;
}

} // namespace eng
