/*
 * Checks the parser that turns font declaration text into a list of faces, one per line: a file, a
 * script and hexadecimal code point ranges. Faces come back in the order of their lines, while
 * each rejected line adds a reason to the caller's error list. The tests look at both results
 * together, since a bad line must cost neither its neighbours nor its message.
 */
#include <gtest/gtest.h>

#include "engine/ui/font_declaration.h"

namespace {

using eng::CodepointRange;
using eng::FontFace;

TEST(FontDeclaration, FacesInOrderWithTheirScriptAndRanges) {
    std::vector<std::string> errors;
    // The text mixes a comment, an empty line, leading spaces, a tab, a Windows line end and a
    // last line without a line end; none of these may end up in a field.
    const std::vector<FontFace> faces = eng::parseFontDeclaration("# a comment\n\n"
                                                                  "  Main.ttf\tLatin 0020-00FF 20AC\r\n"
                                                                  "Filler.ttf Arabic 0600-06FF 1F600-1F64F",
                                                                  errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].file, "Main.ttf");
    EXPECT_EQ(faces[0].script, "Latin");
    // A lone code point becomes a range that starts and ends on it.
    EXPECT_EQ(faces[0].ranges, (std::vector<CodepointRange>{{0x20, 0xFF}, {0x20AC, 0x20AC}}));
    EXPECT_EQ(faces[1].script, "Arabic");
    // 1F600 does not fit in 16 bits, so it would be cut to F600 if code points were stored that
    // narrowly.
    EXPECT_EQ(faces[1].ranges, (std::vector<CodepointRange>{{0x600, 0x6FF}, {0x1F600, 0x1F64F}}));
}

// A bad line is dropped with its reason; the lines around it still count.
TEST(FontDeclaration, BadLinesAreLeftOutWithAReason) {
    // `reason` needs to be only a part of the message. Among the ranges, 00FF-0020 runs backwards
    // and 110000 is one past 10FFFF, the last Unicode code point.
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"Alone.ttf", "needs a file, a script and its ranges"},
        {"NoRanges.ttf Latin", "needs a file, a script and its ranges"},
        {"../up.ttf Latin 0020", "is not a plain file name"},
        {"/etc/passwd Latin 0020", "is not a plain file name"},
        {"dir\\x.ttf Latin 0020", "is not a plain file name"},
        {"Back.ttf Latin 00FF-0020", "is not a range"},
        {"Word.ttf Latin 0020-zz", "is not a range"},
        {"Big.ttf Latin 110000", "is not a range"},
        {"Sign.ttf Latin -0020", "is not a range"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        // The bad line stands between two good ones, so finding Also.ttf second shows that parsing
        // went on after the error and kept nothing of the bad line.
        const auto faces = eng::parseFontDeclaration(std::string("Ok.ttf Latin 0041\n") + c.line + "\nAlso.ttf X 0042\n",
                                                     errors);
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        ASSERT_EQ(faces.size(), 2u) << c.line;
        EXPECT_EQ(faces[1].file, "Also.ttf");
    }
}

TEST(FontDeclaration, TheEngineDefaultIsLatinWithArabicMergedIn) {
    std::vector<std::string> errors;
    // The built-in text goes through the same parser and must give no errors. Only the scripts and
    // their order are fixed here, not the files or ranges.
    const auto faces = eng::parseFontDeclaration(eng::defaultFontDeclaration(), errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].script, "Latin");
    EXPECT_EQ(faces[1].script, "Arabic");
}

} // namespace
