// The font atlas bakes only the glyphs the game's texts use: every character a text spells out,
// and the shaped forms of the letters the language sheets use, must be in the set.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "content/glyphs.h"
#include "game/ui/in_game_ui.h"

namespace {

bool inSet(std::uint32_t cp) {
    const auto r = Quarnel::Skyvane::Content::textGlyphRanges();
    for (std::size_t i = 0; i + 1 < r.size(); i += 2) {
        if (cp >= r[i] && cp <= r[i + 1]) return true;
    }
    return false;
}

// Code points of UTF-8 text (well-formed input only).
std::vector<std::uint32_t> decode(std::string_view s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        std::uint32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

TEST(GlyphSet, CoversTheTextsAndTheShapedFormsOfTheirLetters) {
    const auto ranges = Quarnel::Skyvane::Content::textGlyphRanges();
    ASSERT_FALSE(ranges.empty());
    EXPECT_EQ(ranges.size() % 2, 0u);
    for (const std::uint32_t cp : decode(Quarnel::Skyvane::UI::InGameUI::kScoreLabel)) {
        if (cp > 0xFF) EXPECT_TRUE(inSet(cp)) << std::hex << cp;
    }
    // The label spells TEH in its final form; its letter and the letter's other forms come with it.
    EXPECT_TRUE(inSet(0x062A));  // TEH
    EXPECT_TRUE(inSet(0xFE97));  // TEH, initial
    EXPECT_FALSE(inSet(0x0041)); // Latin is always baked and not listed
}

} // namespace
