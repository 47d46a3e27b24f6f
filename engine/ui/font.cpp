/*
 * Keeps the UI fonts as faces of one ImGui atlas and turns the built atlas into an RGBA texture.
 * Adding a font just records it: make() queues its files and sets `dirty`, and the next bake()
 * loads them, runs the atlas builder and replaces the texture. Measuring, glyph queries and the
 * texture getter go through that bake, so the first of them after a change pays for it. The mutex
 * is recursive because functions that hold it call others that take it again, as face() does with
 * bake().
 */
#include "engine/ui/font.h"

#include <imgui.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/render/truetype_font.h"
#include "engine/ui/font_atlas_cache.h"
#include "engine/ui/font_declaration.h"
#include "engine/ui/font_library.h"
#include "engine/ui/imgui_allocator.h"

#ifndef SKYVANE_ASSET_DIR
#define SKYVANE_ASSET_DIR ""
#endif

namespace eng {

namespace {

constexpr float kDefaultSize = 36.0f;
constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/noto";

} // namespace

// The comma operator installs the allocator before the constructor runs, and the static's
// initialisation happens once even when several threads arrive together.
FontLibrary& FontLibrary::get() {
    // The atlas is ImGui's first allocation in the process.
    static FontLibrary* library = (useCheckedImGuiAllocator(), new FontLibrary()); // lives to the end
    return *library;
}

FontLibrary::FontLibrary() {
    // ImGui would otherwise round the atlas height up to a power of two and enlarge the texture
    // copied in bake().
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    std::vector<std::string> errors;
    std::vector<FontFile> files;
    // The merge flag is read before the push, so the first face sees an empty list and becomes the
    // main one; later faces get true.
    for (FontFace& face : parseFontDeclaration(defaultFontDeclaration(), errors))
        files.push_back({std::move(face.file), !files.empty(), std::move(face.ranges)});
    // Calls make() directly, because addFont() would re-enter get() while its static is still
    // being initialised. Being made first, this font is the fonts.front() that the fallbacks use.
    make("default", files, kDefaultSize);
}

// ImGui keeps the returned pointer instead of copying the ranges. The list therefore moves into
// rangeLists, where the unique_ptr holds the vector at one address while the outer vector grows.
const ImWchar* FontLibrary::rangesOf(const FontFile& file, bool merged) {
    auto list = std::make_unique<std::vector<ImWchar>>();
    const auto add = [&](std::uint32_t first, std::uint32_t last) {
        // The atlas holds 16-bit code points.
        if (first > 0xFFFF) return;
        // A range starting above FFFF was dropped, and one crossing the limit is cut: FFF0-1000F
        // becomes FFF0-FFFF.
        list->push_back(static_cast<ImWchar>(first));
        list->push_back(static_cast<ImWchar>(std::min<std::uint32_t>(last, 0xFFFF)));
    };
    const bool limited = merged && !textGlyphs.empty();
    if (!limited) {
        for (const auto& [first, last] : file.ranges) add(first, last);
    } else {
        for (const auto& [gFirst, gLast] : textGlyphs) {
            for (const auto& [first, last] : file.ranges) {
                // The overlap of two inclusive ranges: 0600-0650 from the texts and 0640-06FF from
                // the file give 0640-0650. Disjoint ranges give lo > hi and add nothing.
                const std::uint32_t lo = std::max(first, gFirst), hi = std::min(last, gLast);
                if (lo <= hi) add(lo, hi);
            }
        }
    }
    // An empty list would mean ImGui's default ranges; one space keeps the face with nothing else.
    if (list->empty()) add(0x20, 0x20);
    list->push_back(0);
    rangeLists.push_back(std::move(list));
    return rangeLists.back()->data();
}

// Files A.ttf and merged B.ttf add "|A.ttf 32-255|+B.ttf 1536-1791" after the size. Order, merge
// flags and ranges all count, and paths are compared as given, not as resolved.
std::string sourceKey(const std::vector<FontFile>& files, float size) {
    std::string key = std::to_string(size);
    for (const FontFile& f : files) {
        key += (f.merge ? "|+" : "|") + f.path;
        for (const auto& [first, last] : f.ranges) key += " " + std::to_string(first) + "-" + std::to_string(last);
    }
    return key;
}

// Pending keeps a raw pointer to the Font, which stays good because moving the unique_ptr into
// `fonts` does not move the object. The font's index_ remains -1 until addPending() has loaded it.
Font* FontLibrary::make(const std::string& name, const std::vector<FontFile>& files, float size) {
    auto font = std::make_unique<Font>();
    font->name_ = name;
    font->source_ = sourceKey(files, size);
    font->bakedSize_ = size;
    Pending p;
    p.font = font.get();
    p.files = files;
    p.size = size;
    pending.push_back(std::move(p));
    fonts.push_back(std::move(font));
    dirty = true;
    return fonts.back().get();
}

const Font* FontLibrary::findSource(const std::string& source) const {
    for (const auto& f : fonts) {
        if (f->source_ == source) return f.get();
    }
    return nullptr;
}

std::string FontLibrary::find(const std::string& fileName) const {
    namespace fs = std::filesystem;
    // With an error_code, a folder that cannot be examined counts as not having the file instead
    // of throwing.
    std::error_code ec;
    if (fs::path(fileName).is_absolute()) return fs::is_regular_file(fileName, ec) ? fileName : std::string{};
    auto tryDir = [&](const std::string& dir) -> std::string {
        if (dir.empty()) return {};
        const fs::path p = fs::path(dir) / fileName;
        return fs::is_regular_file(p, ec) ? p.string() : std::string{};
    };
    for (const std::string& d : directories) {
        if (std::string r = tryDir(d); !r.empty()) return r;
    }
    if (std::string r = tryDir(std::string(SKYVANE_ASSET_DIR) + "/fonts"); !r.empty()) return r;
    return tryDir(kSystemFontDir);
}

void FontLibrary::addPending() {
    for (Pending& p : pending) {
        ImFont* face = nullptr;
        std::string mainPath;
        for (const FontFile& f : p.files) {
            const std::string path = find(f.path);
            if (path.empty()) {
                logError("font '" + p.font->name_ + "': file '" + f.path + "' not found");
                continue;
            }
            ImFontConfig cfg;
            cfg.OversampleH = 2;
            cfg.OversampleV = 1;
            // Merging needs a face to merge into. If the main file is missing or unreadable, the
            // next file that loads becomes the main face, baked with its full ranges at the
            // requested size.
            cfg.MergeMode = face != nullptr && f.merge;
            const ImWchar* ranges = rangesOf(f, cfg.MergeMode);
            std::snprintf(cfg.Name, sizeof(cfg.Name), "%s", p.font->name_.c_str());
            // A merged script is baked so its letters match the main face's, on the main baseline.
            const float size = cfg.MergeMode ? matchedPixelHeight(mainPath, path, p.size) : p.size;
            // Read here, not by ImGui: a file it cannot open or parse is an assertion there.
            std::string why;
            std::vector<unsigned char> bytes = readTrueTypeFile(path, why);
            // The atlas takes ownership and frees the buffer with ImGui's allocator, so the bytes
            // must come from IM_ALLOC. An unreadable file and a failed allocation both end as null
            // here; an empty `why` tells them apart.
            void* data = bytes.empty() ? nullptr : IM_ALLOC(bytes.size());
            if (!data) {
                logError("font '" + p.font->name_ + "': cannot read '" + path + "': " + (why.empty() ? "out of memory" : why));
                continue;
            }
            std::memcpy(data, bytes.data(), bytes.size());
            cfg.FontDataOwnedByAtlas = true;
            ImFont* added = atlas.AddFontFromMemoryTTF(data, static_cast<int>(bytes.size()), size, &cfg, ranges);
            if (!added) {
                logError("font '" + p.font->name_ + "': cannot read '" + path + "'");
                continue;
            }
            if (!face) {
                face = added;
                mainPath = path;
            }
        }
        if (!face) {
            logError("font '" + p.font->name_ + "': using the built-in font instead");
            ImFontConfig cfg;
            cfg.SizePixels = p.size;
            face = atlas.AddFontDefault(&cfg);
        }
        for (int i = 0; i < atlas.Fonts.Size; ++i) {
            if (atlas.Fonts[i] == face) p.font->index_ = i;
        }
    }
    pending.clear();
}

// The return on a locked atlas leaves `dirty` set, so a later call does the work.
void FontLibrary::bake() {
    const std::lock_guard<std::recursive_mutex> hold(lock);
    if (!dirty) return;
    // A frame in progress uses the atlas as it is; the next one gets the new fonts.
    if (atlas.Locked) return;
    addPending();
    // GetTexDataAsAlpha8() below builds only when the atlas has no pixels, so old ones must go
    // first. The builder also has to be set before that call, which is what runs it.
    atlas.ClearTexData();
    // Read back from the build's bake when the fonts are the same, else baked here.
    atlas.FontBuilderIO = cachedFontBuilder(find(kFontAtlasCacheFile));
    unsigned char* alpha = nullptr;
    int w = 0, h = 0;
    // White with the glyphs' coverage as alpha, written straight into the texture: ImGui's own
    // RGBA copy would be a second 4 MB to fault in and copy at every start.
    atlas.GetTexDataAsAlpha8(&alpha, &w, &h);
    // A new object instead of an update in place: whoever still shares the previous texture keeps
    // its pixels unchanged.
    auto tex = std::make_shared<Texture>();
    tex->name = "ui font atlas";
    tex->width = w;
    tex->height = h;
    tex->filter = FilterMode::Bilinear;
    tex->wrap = WrapMode::Clamp;
    // Under SizesOnly the glyphs' places are all a start needs.
    const std::size_t count = SizesOnly::active() ? 0 : static_cast<std::size_t>(w) * h;
    tex->pixels.resize(count * 4);
    // A pixel a word (r, g, b, a in memory order), which the compiler turns into vector code.
    std::uint8_t* out = tex->pixels.data();
    for (std::size_t i = 0; i < count; ++i) {
        // Coverage 0x80 gives 0x80ffffff on a little-endian machine and 0xffffff80 on a big-endian
        // one; both lie in memory as ff ff ff 80.
        const std::uint32_t rgba = std::endian::native == std::endian::little
                                       ? 0x00ffffffu | std::uint32_t{alpha[i]} << 24
                                       : 0xffffff00u | std::uint32_t{alpha[i]};
        std::memcpy(out + 4 * i, &rgba, 4);
    }
    texture = std::move(tex);
    // The atlas holds a bare pointer, and the `texture` member owns the object, so the two must
    // change together.
    atlas.SetTexID(const_cast<Texture*>(texture.get()));
    dirty = false;
}

ImFont* FontLibrary::face(const Font* f) {
    const std::lock_guard<std::recursive_mutex> hold(lock);
    bake();
    if (!f) f = fonts.front().get();
    // A font added while the atlas was locked still has index -1 and draws with the default face.
    // If that has no index either, the first atlas face serves, or null when there is none.
    if (f->index_ < 0 || f->index_ >= atlas.Fonts.Size) f = fonts.front().get();
    if (f->index_ < 0 || f->index_ >= atlas.Fonts.Size) return atlas.Fonts.Size > 0 ? atlas.Fonts[0] : nullptr;
    return atlas.Fonts[f->index_];
}

bool Font::hasGlyph(std::uint32_t codepoint) const {
    ImFont* f = FontLibrary::get().face(this);
    // The limit is tested before the cast, since narrowing would turn 10041 (hex) into 0041 and
    // report the glyph for 'A'.
    return f && codepoint <= 0xFFFF && f->FindGlyphNoFallback(static_cast<ImWchar>(codepoint)) != nullptr;
}

Vec2 Font::measure(std::string_view text, float pixelSize) const {
    ImFont* f = FontLibrary::get().face(this);
    if (!f) return {0.0f, 0.0f};
    // No width limit and no wrapping, so only '\n' breaks lines. The end is passed because a
    // string_view need not be null-terminated.
    const ImVec2 s = f->CalcTextSizeA(pixelSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
    return {s.x, s.y};
}

void* Font::face() const { return FontLibrary::get().face(this); }

void addFontDirectory(const std::string& directory) {
    FontLibrary& lib = FontLibrary::get();
    const std::lock_guard<std::recursive_mutex> hold(lib.lock);
    auto& dirs = lib.directories;
    for (const auto& d : dirs) {
        if (d == directory) return;
    }
    dirs.push_back(directory);
}

void setScriptGlyphs(std::span<const std::uint16_t> ranges) {
    static_assert(sizeof(ImWchar) == sizeof(std::uint16_t), "ranges are 16-bit code points");
    FontLibrary& lib = FontLibrary::get();
    const std::lock_guard<std::recursive_mutex> hold(lib.lock);
    // Faces already added keep what they bake, so the set is chosen once.
    if (lib.textGlyphsSet) {
        logWarning("setScriptGlyphs: the glyph set is already chosen; kept");
        return;
    }
    // Accepts ImGui's zero-terminated lists as well as plain pairs: {0600, 06FF, 0} gives one
    // pair. A last value without a partner is ignored.
    for (std::size_t i = 0; i + 1 < ranges.size(); i += 2) {
        if (ranges[i] == 0) break;
        lib.textGlyphs.emplace_back(ranges[i], ranges[i + 1]);
    }
    // A call that yields no pairs leaves the choice open for a later one.
    lib.textGlyphsSet = !lib.textGlyphs.empty();
}

std::string findFontFile(const std::string& fileName) { return FontLibrary::get().find(fileName); }

const Font& defaultFont() { return *FontLibrary::get().fonts.front(); }

const Font* addFont(const std::string& name, const std::vector<FontFile>& files, float pixelSize) {
    FontLibrary& lib = FontLibrary::get();
    const std::lock_guard<std::recursive_mutex> hold(lib.lock);
    if (const Font* f = findFont(name)) return f;
    bool any = false;
    for (const FontFile& f : files) any = any || !lib.find(f.path).empty();
    if (!any) {
        logError("font '" + name + "': none of its files was found");
        return nullptr;
    }
    // A size of 1 or less means the default size. This comes before the key is built, so such a
    // request matches a font made at 36.
    const float size = pixelSize > 1.0f ? pixelSize : kDefaultSize;
    const std::string source = sourceKey(files, size);
    // The new name is not recorded: the returned font keeps its first name, and findFont() does
    // not find it under this one.
    if (const Font* same = lib.findSource(source)) return same;
    return lib.make(name, files, size);
}

const Font* findFont(std::string_view name) {
    FontLibrary& lib = FontLibrary::get();
    const std::lock_guard<std::recursive_mutex> hold(lib.lock);
    for (const auto& f : lib.fonts) {
        if (f->name() == name) return f.get();
    }
    return nullptr;
}

const std::shared_ptr<const Texture>& fontAtlasTexture() {
    FontLibrary& lib = FontLibrary::get();
    const std::lock_guard<std::recursive_mutex> hold(lib.lock);
    lib.bake();
    return lib.texture;
}

void bakeFontAtlas() { FontLibrary::get().bake(); }

} // namespace eng
