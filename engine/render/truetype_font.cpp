/*
 * Bakes characters from one or more TrueType files into a single atlas texture and a BitmapFont
 * describing it. Files are read and parsed into FaceFile records, each wanted codepoint is
 * assigned to one face, and all faces are packed into a shared bitmap that grows until they fit.
 * The first usable face sets the line metrics, while later ones are baked at a height that makes
 * their letters match. Glyph boxes come out in the form TextMesh::layout() expects: pixels, y down
 * from the top of the line.
 */
#include "engine/render/truetype_font.h"

// Our own private copy: Dear ImGui keeps its copy private too, and a browser build has no
// compiled stb library to link.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

#include <algorithm>

#include "engine/core/file_io.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// `info` keeps a pointer into the buffer of `bytes`. Moving a FaceFile carries that buffer along,
// but a copy's `info` would still point at the source's bytes, and changing `bytes` after parsing
// breaks it as well.
struct FaceFile {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float height = 0.0f; // the pixel height it is baked at
    float scale = 1.0f;
};

// The largest face file read: Noto's widest faces are a few megabytes.
constexpr std::size_t kMaxFaceBytes = std::size_t{64} << 20;

// The face in one read (a character at a time costs milliseconds on half a megabyte); false for
// a missing, empty or unreadable file or one that is no TrueType face.
bool openFace(const std::string& path, FaceFile& f) {
    // The reason is dropped here; callers see only success or failure. The emptiness test has to
    // come first, because the parser reads the buffer without knowing its length.
    std::string why;
    f.bytes = readTrueTypeFile(path, why);
    return !f.bytes.empty() &&
           stbtt_InitFont(&f.info, f.bytes.data(), stbtt_GetFontOffsetForIndex(f.bytes.data(), 0)) != 0;
}

// Height of the first of these letters the face has, as a share of its ascent-to-descent height.
float letterShare(const stbtt_fontinfo& info) {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Descent is negative below the baseline, so the difference is the full height in font units.
    // An 'H' 1400 high in a face with ascent 1900 and descent -500 has a share of 1400 / 2400,
    // about 0.58.
    if (ascent - descent <= 0) return 0.0f;
    // Order matters: a face that has both letters is measured by its 'H'.
    for (const int cp : {int{'H'}, 0x0627}) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (stbtt_FindGlyphIndex(&info, cp) != 0 && stbtt_GetCodepointBox(&info, cp, &x0, &y0, &x1, &y1) && y1 > 0) {
            return static_cast<float>(y1) / static_cast<float>(ascent - descent);
        }
    }
    return 0.0f;
}

float letterShare(const std::string& path) {
    // Faces are few and read once each; a process asks for the same pairs every bake.
    static std::vector<std::pair<std::string, float>> known;
    for (const auto& [p, share] : known) {
        if (p == path) return share;
    }
    FaceFile f;
    float share = 0.0f;
    if (openFace(path, f)) {
        share = letterShare(f.info);
    }
    // A failed read is remembered too, as 0, so the file is not tried again and a later
    // replacement goes unnoticed in this process.
    known.emplace_back(path, share);
    return share;
}

} // namespace

std::vector<unsigned char> readTrueTypeFile(const std::string& path, std::string& error) {
    std::vector<unsigned char> bytes;
    const std::optional<std::string> read = readFile(path, kMaxFaceBytes, &error);
    if (!read) return bytes;
    bytes.assign(read->begin(), read->end());
    stbtt_fontinfo info;
    // The length test precedes the parser calls, which take no size. `info` serves this check
    // alone and is thrown away.
    if (bytes.empty()) error = "it is empty";
    else if (bytes.size() < 12 || stbtt_GetFontOffsetForIndex(bytes.data(), 0) < 0 ||
             !stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0))) {
        error = "it is no TrueType font";
    } else {
        return bytes;
    }
    bytes.clear();
    return bytes;
}

float matchedPixelHeight(const std::string& mainPath, const std::string& fillerPath, float pixelHeight) {
    const float main = letterShare(mainPath);
    const float filler = letterShare(fillerPath);
    // Equal letter height means equal height times share. With shares 0.6 and 0.4 and a
    // pixelHeight of 40, the filler is baked at 60, and both letters stand 24 pixels tall.
    return main > 0.0f && filler > 0.0f ? pixelHeight * main / filler : pixelHeight;
}

std::shared_ptr<BitmapFont> bakeTrueTypeFont(const std::string& name, const std::vector<std::string>& files,
                                             float pixelHeight, const CodepointRanges& ranges) {
    std::vector<FaceFile> faces;
    faces.reserve(files.size());
    for (const std::string& path : files) {
        FaceFile f;
        if (!openFace(path, f)) {
            logError("3D text font '" + name + "': cannot read '" + path + "'");
            continue;
        }
        // The first face that opened keeps pixelHeight, even if files before it failed. If
        // files.front() was unreadable, its share is 0 and later faces keep pixelHeight too.
        f.height = faces.empty() ? pixelHeight : matchedPixelHeight(files.front(), path, pixelHeight);
        f.scale = stbtt_ScaleForPixelHeight(&f.info, f.height);
        faces.push_back(std::move(f));
    }
    if (faces.empty()) {
        logError("3D text font '" + name + "': no usable file");
        return nullptr;
    }

    // Each codepoint goes to the first face that has it.
    std::vector<std::vector<int>> wanted(faces.size());
    for (const auto& [first, last] : ranges) {
        for (std::uint32_t cp = first; cp <= last; ++cp) {
            // Stopping at the first match gives earlier files priority. A codepoint found in no
            // face is left out without a message.
            for (std::size_t i = 0; i < faces.size(); ++i) {
                if (stbtt_FindGlyphIndex(&faces[i].info, static_cast<int>(cp)) != 0) {
                    wanted[i].push_back(static_cast<int>(cp));
                    break;
                }
            }
        }
    }

    std::vector<std::vector<stbtt_packedchar>> packed(faces.size());
    std::vector<unsigned char> bitmap;
    int width = 1024;
    int height = 512;
    bool done = false;
    while (!done && height <= 4096) {
        // Each attempt starts over with a cleared bitmap and repacks all faces, since positions
        // from a smaller atlas do not carry over. The sides grow in turn: 1024 x 512, 1024 x 1024,
        // 2048 x 1024.
        bitmap.assign(static_cast<std::size_t>(width) * height, 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, bitmap.data(), width, height, 0, 1, nullptr)) break;
        done = true;
        for (std::size_t i = 0; i < faces.size() && done; ++i) {
            if (wanted[i].empty()) continue;
            // packed[i] stays parallel to wanted[i], which is how a packed box finds its codepoint
            // again below. A face with nothing to add keeps an empty list.
            packed[i].assign(wanted[i].size(), stbtt_packedchar{});
            stbtt_pack_range r{};
            r.font_size = faces[i].height;
            r.array_of_unicode_codepoints = wanted[i].data();
            r.num_chars = static_cast<int>(wanted[i].size());
            r.chardata_for_range = packed[i].data();
            done = stbtt_PackFontRanges(&pc, faces[i].bytes.data(), 0, &r, 1) != 0;
        }
        stbtt_PackEnd(&pc);
        if (!done) {
            if (width <= height) width *= 2;
            else height *= 2;
        }
    }
    if (!done) {
        logError("3D text font '" + name + "': its characters do not fit a 4096-pixel atlas");
        return nullptr;
    }

    auto font = std::make_shared<BitmapFont>();
    font->name = name;
    const FaceFile& main = faces.front();
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&main.info, &ascent, &descent, &gap);
    // Font units become pixels here. At height 48, ascent 1900 and descent -500 give a scale of
    // 0.02, hence an ascent of 38 and, without a gap, a line height of 48.
    font->ascent = static_cast<float>(ascent) * main.scale;
    font->lineHeight = static_cast<float>(ascent - descent + gap) * main.scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The fallback keeps capHeight usable when no box is returned; TextMesh::layout() divides by
    // it and collapses the text when it is zero.
    font->capHeight = stbtt_GetCodepointBox(&main.info, 'H', &x0, &y0, &x1, &y1) ? static_cast<float>(y1) * main.scale
                                                                                 : font->ascent * 0.7f;

    // The packer writes rows from the top; a texture's row 0 is its bottom.
    auto tex = std::make_shared<Texture>(width, height, Color{1, 1, 1, 0});
    tex->name = name;
    tex->filter = FilterMode::Bilinear;
    tex->wrap = WrapMode::Clamp;
    // A sizes-only texture has no pixels to write, yet its glyph metrics and UVs are still
    // computed below.
    for (int y = 0; y < height && !tex->sizesOnly(); ++y) {
        const unsigned char* row = &bitmap[static_cast<std::size_t>(y) * width];
        std::uint8_t* dst = &tex->pixels[static_cast<std::size_t>(height - 1 - y) * width * 4];
        for (int x = 0; x < width; ++x) dst[x * 4 + 3] = row[x];
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        for (std::size_t k = 0; k < packed[i].size(); ++k) {
            const stbtt_packedchar& p = packed[i][k];
            Glyph g;
            g.codepoint = static_cast<std::uint32_t>(wanted[i][k]);
            g.advance = p.xadvance;
            // The packer measures from the baseline, negative upwards: ascent 38 and yoff -28 put
            // the box 10 below the line top. Using the main face's ascent for all faces puts them
            // on one baseline.
            g.offset = Vec2(p.xoff, font->ascent + p.yoff);
            g.size = Vec2(p.xoff2 - p.xoff, p.yoff2 - p.yoff);
            // V is flipped to match the row order above, so the box's lower edge y1 becomes
            // uvMin.y. For rows 0 to 32 of 512, v runs from 0.9375 to 1.
            g.uvMin = Vec2(p.x0 / w, 1.0f - p.y1 / h);
            g.uvMax = Vec2(p.x1 / w, 1.0f - p.y0 / h);
            font->addGlyph(g);
        }
    }
    font->texture = std::move(tex);
    return font;
}

} // namespace eng
