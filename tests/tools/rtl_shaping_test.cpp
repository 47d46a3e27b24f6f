#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/i18n/sheet.h"
#include "rtl_shaping.h"

namespace {

std::vector<std::uint32_t> codepoints(const std::string& s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        std::uint32_t cp = n == 1 ? b : b & (0xFF >> (n + 1));
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

TEST(RtlShapingTest, LettersJoinIntoPresentationFormsInDisplayOrder) {
    struct Case {
        const char* plain;
        std::vector<std::uint32_t> stored;
    } cases[] = {
        // "Persian": final yeh, medial seen, final reh, final alef, initial feh, read right to left.
        {"فارسی", {0xFBFD, 0xFEB3, 0xFEAD, 0xFE8E, 0xFED3}},
        // Lam with alef is one ligature, with nothing left where the alef was.
        {"طلا", {0xFEFC, 0xFEC3}},
        // Numbers keep reading left to right inside right-to-left text.
        {"طلا 120", {'1', '2', '0', ' ', 0xFEFC, 0xFEC3}},
        // A zero-width non-joiner stops the joining (a final yeh) and is gone itself.
        {"می\u200Cروم", {0xFEE1, 0xFEED, 0xFEAD, 0xFBFD, 0xFEE3}},
        {"RTL", {'R', 'T', 'L'}},
    };
    for (const Case& c : cases) EXPECT_EQ(codepoints(skyvane::shapeRightToLeft(c.plain)), c.stored) << c.plain;
    EXPECT_EQ(codepoints(skyvane::shapeRightToLeft("طلا\nطلا")),
              (std::vector<std::uint32_t>{0xFEFC, 0xFEC3, '\n', 0xFEFC, 0xFEC3}));
}

TEST(RtlShapingTest, AShapedSheetReadsBackAsTheShapedTexts) {
    std::string out, error;
    ASSERT_TRUE(skyvane::shapeSheet("<entries><entry name='A'>  طلا &amp; 5 </entry><entry name='B'>"
                                    "<![CDATA[x < y]]></entry></entries>",
                                    out, error))
        << error;
    const eng::Sheet sheet = eng::Sheet::parse(out, "shaped");
    ASSERT_NE(sheet.find("A"), nullptr);
    EXPECT_EQ(*sheet.find("A"), skyvane::shapeRightToLeft("طلا & 5"));
    ASSERT_NE(sheet.find("B"), nullptr);
    EXPECT_EQ(*sheet.find("B"), "x < y");
    EXPECT_FALSE(skyvane::shapeSheet("<entries><entry>", out, error));
    EXPECT_NE(error.find("not well-formed"), std::string::npos);
}

} // namespace
