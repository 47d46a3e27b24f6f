/*
 * Checks that a font atlas saved to a file and read back equals the one ImGui bakes, and that a
 * file which does not fit leads to an ordinary bake. The fixture writes a good file from a 24
 * pixel atlas; the tests then build the same input twice, once plainly and once through
 * cachedFontBuilder, and compare the results field by field. Both routes must give the same atlas,
 * so lastBuildReadTheCache is what tells them apart, and it has to be asked after the build in
 * question and before another one.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/font_atlas_cache.h"

namespace {

namespace fs = std::filesystem;

// Ranges are inclusive pairs ended by a zero. ImGui keeps the pointer instead of copying the list,
// so the arrays must outlive the atlases.
const ImWchar kLatin[] = {0x0020, 0x007F, 0};
const ImWchar kArabic[] = {0x0627, 0x064A, 0xFE8D, 0xFEF4, 0};

// A face with a script merged in, as the game's default font is; `size` changes the input.
std::unique_ptr<ImFontAtlas> atlasOf(float size) {
    auto a = std::make_unique<ImFontAtlas>();
    a->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    cfg.OversampleV = 1;
    a->AddFontFromFileTTF(eng::findFontFile("NotoSans-Regular.ttf").c_str(), size, &cfg, kLatin);
    // Merging adds these glyphs to the font before it, so the three AddFont calls make two faces:
    // one from two sources, and one at half size, 12 for a `size` of 24.
    cfg.MergeMode = true;
    a->AddFontFromFileTTF(eng::findFontFile("NotoSansArabic-Regular.ttf").c_str(), size, &cfg, kArabic);
    a->AddFontFromFileTTF(eng::findFontFile("NotoSans-Regular.ttf").c_str(), size * 0.5f, nullptr, kLatin);
    return a;
}

// Elements are compared as raw bytes, which suits only plain types without pointers. Empty vectors
// may have no data, so memcmp is skipped for them.
template <class T>
bool sameVector(const ImVector<T>& a, const ImVector<T>& b) {
    return a.Size == b.Size && (a.Size == 0 || std::memcmp(a.Data, b.Data, sizeof(T) * a.Size) == 0);
}

// Everything a frame reads from an atlas: its pixels, its UVs and every face's tables.
void expectSameAtlas(const ImFontAtlas& a, const ImFontAtlas& b) {
    // The sizes must match before the pixels are compared, since the memcmp below uses the first
    // atlas's width and height for both buffers.
    ASSERT_EQ(a.TexWidth, b.TexWidth);
    ASSERT_EQ(a.TexHeight, b.TexHeight);
    ASSERT_TRUE(a.TexPixelsAlpha8 && b.TexPixelsAlpha8);
    EXPECT_EQ(std::memcmp(a.TexPixelsAlpha8, b.TexPixelsAlpha8, static_cast<std::size_t>(a.TexWidth) * a.TexHeight), 0);
    EXPECT_EQ(std::memcmp(&a.TexUvWhitePixel, &b.TexUvWhitePixel, sizeof(ImVec2)), 0);
    EXPECT_EQ(std::memcmp(a.TexUvLines, b.TexUvLines, sizeof(a.TexUvLines)), 0);
    EXPECT_TRUE(b.IsBuilt());
    ASSERT_EQ(a.Fonts.Size, b.Fonts.Size);
    for (int i = 0; i < a.Fonts.Size; ++i) {
        SCOPED_TRACE(i);
        const ImFont& fa = *a.Fonts[i];
        const ImFont& fb = *b.Fonts[i];
        EXPECT_EQ(fa.FontSize, fb.FontSize);
        EXPECT_EQ(fa.Ascent, fb.Ascent);
        EXPECT_EQ(fa.Descent, fb.Descent);
        EXPECT_EQ(fa.ConfigDataCount, fb.ConfigDataCount);
        // The pointers lead into two different arrays, so their offsets are compared: the second
        // face starts at entry 2, after the two sources of the first.
        EXPECT_EQ(fa.ConfigData - a.ConfigData.Data, fb.ConfigData - b.ConfigData.Data);
        EXPECT_EQ(fa.MetricsTotalSurface, fb.MetricsTotalSurface);
        EXPECT_EQ(fa.FallbackChar, fb.FallbackChar);
        EXPECT_EQ(fa.EllipsisChar, fb.EllipsisChar);
        EXPECT_EQ(fa.FallbackAdvanceX, fb.FallbackAdvanceX);
        // Each face must point back to the atlas that holds it; an address carried over from the
        // written atlas would be wrong here.
        EXPECT_EQ(fa.ContainerAtlas, &a);
        EXPECT_EQ(fb.ContainerAtlas, &b);
        EXPECT_TRUE(sameVector(fa.Glyphs, fb.Glyphs));
        EXPECT_TRUE(sameVector(fa.IndexAdvanceX, fb.IndexAdvanceX));
        EXPECT_TRUE(sameVector(fa.IndexLookup, fb.IndexLookup));
        EXPECT_EQ(std::memcmp(fa.Used4kPagesMap, fb.Used4kPagesMap, sizeof(fa.Used4kPagesMap)), 0);
    }
}

class FontAtlasCache : public ::testing::Test {
protected:
    // Also called directly for each case of BakesWhenTheFileDoesNotFit, so it must put a good file
    // in place whether the old one is intact, spoiled or gone.
    void SetUp() override {
        // The test's name too: ctest runs each test in a process of its own, and the browser
        // build's getpid() is the same in every one.
        const char* test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        path_ = (fs::temp_directory_path() / ("skyvane-atlas-" + std::to_string(::getpid()) + "-" + test + ".bin")).string();
        auto baked = atlasOf(24.0f);
        ASSERT_TRUE(baked->Build());
        ASSERT_TRUE(eng::writeFontAtlasCache(*baked, path_));
    }
    // Removing a file that is already gone is no error for fs::remove, which the "missing" case
    // relies on.
    void TearDown() override { fs::remove(path_); }
    std::string path_;
};

TEST_F(FontAtlasCache, ReadsBackTheAtlasImGuiBakes) {
    auto baked = atlasOf(24.0f);
    ASSERT_TRUE(baked->Build());
    auto read = atlasOf(24.0f);
    // Build uses the builder set here in place of ImGui's own, so it must be set first.
    read->FontBuilderIO = eng::cachedFontBuilder(path_);
    ASSERT_TRUE(read->Build());
    // The comparison alone would also pass if the builder had quietly baked the atlas.
    EXPECT_TRUE(eng::lastBuildReadTheCache());
    expectSameAtlas(*baked, *read);
}

// Other fonts, or a file that is damaged, cut short or missing: ImGui bakes, as without a file.
TEST_F(FontAtlasCache, BakesWhenTheFileDoesNotFit) {
    struct Case {
        const char* what;
        float size;
        void (*spoil)(const std::string& path);
    };
    // The first case leaves the file alone and asks for size 23 where the file was made for 24;
    // the others keep the size and spoil the file.
    const Case cases[] = {
        {"other fonts", 23.0f, [](const std::string&) {}},
        {"a pixel changed", 24.0f,
         // stdio, not fstream: the browser build's fstream leaves a peek-then-put unwritten.
         [](const std::string& p) {
             // This mode changes bytes in place; "wb" would empty the file first.
             std::FILE* f = std::fopen(p.c_str(), "r+b");
             ASSERT_NE(f, nullptr);
             std::fseek(f, -100, SEEK_END);
             const int c = std::fgetc(f);
             // Reading moved the position on by one, so it is set back to hit the same byte; C
             // also requires a seek between a read and a write.
             std::fseek(f, -100, SEEK_END);
             // XOR with a nonzero mask changes any byte, for example 0x00 to 0x5a, so the file
             // differs while its length stays the same.
             std::fputc(c ^ 0x5a, f);
             std::fclose(f);
         }},
        {"cut short", 24.0f, [](const std::string& p) { fs::resize_file(p, fs::file_size(p) - 7); }},
        {"missing", 24.0f, [](const std::string& p) { fs::remove(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.spoil(path_);
        // The reference is baked at the case's own size, so the first case compares 23 with 23.
        auto baked = atlasOf(c.size);
        ASSERT_TRUE(baked->Build());
        auto read = atlasOf(c.size);
        read->FontBuilderIO = eng::cachedFontBuilder(path_);
        ASSERT_TRUE(read->Build());
        EXPECT_FALSE(eng::lastBuildReadTheCache());
        expectSameAtlas(*baked, *read);
    }
}

} // namespace
