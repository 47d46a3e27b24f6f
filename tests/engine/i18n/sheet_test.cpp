/*
 * Feeds small XML texts to the sheet parser and checks the resulting key-to-text table and what
 * was logged, then checks how language codes are read and written. Parsing returns a sheet even
 * for faulty input, so the tests tell the cases apart by the keys that remain and by the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "test_languages.h"
#include "engine/core/log.h"
#include "engine/i18n/language.h"
#include "engine/i18n/sheet.h"

namespace {

// Gives a missing key a text of its own, so it cannot be mistaken for an entry that is present but
// empty.
std::string textOf(const eng::Sheet& s, const char* key) {
    const std::string* t = s.find(key);
    return t ? *t : "<none>";
}

TEST(SheetTest, EntryTextIsTrimmedThenDecodedOnceWithTheAmpersandLast) {
    struct Case {
        const char* xml;
        const char* text;
    } cases[] = {
        {"<entry name='k'>  Play \n</entry>", "Play"},
        {"<entry name='k'><![CDATA[  <b>bold</b> ]]></entry>", "<b>bold</b>"},
        {"<entry name='k'>&amp;lt;</entry>", "&lt;"},
        {"<entry name='k'>a &lt; b &gt; c &quot;d&quot; &apos;e&apos; f&amp;g</entry>", "a < b > c \"d\" 'e' f&g"},
        {"<entry name='k'><![CDATA[&amp;]]></entry>", "&"},
        {"<entry name='k'>&#65;&nbsp;</entry>", "&#65;&nbsp;"}, // no other entity is expanded
        {"<entry name='k'></entry>", ""},
    };
    for (const Case& c : cases) {
        // Decoding the ampersand last keeps "&amp;lt;" at "&lt;"; done first, it would go on to
        // become "<". CDATA text goes through the same trimming and decoding, so "&amp;" in it
        // also becomes "&".
        const eng::Sheet s = eng::Sheet::parse(std::string("<entries>") + c.xml + "</entries>", "test");
        EXPECT_EQ(textOf(s, "k"), c.text) << c.xml;
    }
}

TEST(SheetTest, OnlyTheFirstEntriesElementCounts) {
    const eng::Sheet s = eng::Sheet::parse(
        "<?xml version='1.0'?><entries><entry name='a'>1</entry><group><entry name='nested'>x</entry></group>"
        "</entries><entries><entry name='b'>2</entry></entries>",
        "test");
    EXPECT_EQ(textOf(s, "a"), "1");
    EXPECT_EQ(s.find("b"), nullptr);
    // Only direct children of the element are read, so an entry inside a group is left out.
    EXPECT_EQ(s.find("nested"), nullptr);
}

TEST(SheetTest, FaultsAreLoggedOnceAndTheRestStillLoads) {
    struct Case {
        const char* xml;
        const char* logged;
        const char* kept; // a key still there, or null
    } cases[] = {
        {"<entries><entry name='a'>1</entry><entry name='b'>2</entry><entry", "not well-formed", "b"},
        {"<entries><entry name='a'>1</entry><entry>x</entry><entry name=''>y</entry></entries>",
         "2 entries without a name", "a"},
        {"<entries><entry name='a'>1</entry><entry name='a'>2</entry></entries>", "repeated", "a"},
        {"  \n ", "is empty", nullptr},
        {"<other><entry name='a'>1</entry></other>", "no \"entries\"", nullptr},
        {"\xff\xfe<entries>", "not well-formed", nullptr},
    };
    for (const Case& c : cases) {
        eng::LogCapture log;
        const eng::Sheet s = eng::Sheet::parse(c.xml, "test");
        EXPECT_EQ(log.count(c.logged), 1u) << c.xml;
        // One line for each text, even where two entries are at fault: the nameless ones are
        // counted into a single message.
        EXPECT_EQ(log.lines().size(), 1u) << c.xml;
        if (c.kept) {
            EXPECT_NE(s.find(c.kept), nullptr) << c.xml;
        }
    }
    eng::LogCapture log;
    const eng::Sheet first =
        eng::Sheet::parse("<entries><entry name='a'>1</entry><entry name='a'>2</entry></entries>", "t");
    // The first of two equal names wins.
    EXPECT_EQ(textOf(first, "a"), "1");
}

TEST(SheetTest, AHugeSheetIsRefusedWhole) {
    std::string xml = "<entries><entry name='a'>1</entry>";
    // The padding alone reaches the limit, so the tags push the text over it. It is well-formed,
    // so only its size can be the reason for an empty sheet.
    xml.append(eng::Sheet::kMaxBytes, ' ');
    xml += "</entries>";
    eng::LogCapture log;
    const eng::Sheet s = eng::Sheet::parse(xml, "big");
    EXPECT_EQ(s.size(), 0u);
    EXPECT_TRUE(log.contains("over the limit"));
}

TEST(LanguageTest, CodesReadInAnyCaseAndNothingElse) {
    EXPECT_EQ(eng::languageFromCode("FA"), test_languages::FA);
    EXPECT_EQ(eng::languageFromCode("fa"), test_languages::FA);
    EXPECT_EQ(eng::languageFromCode("eN"), test_languages::EN);
    // "None" is what languageCode gives for no language, but it is not read back as one.
    for (const char* bad : {"", "F", "FAR", "None", "xx", "f\xc3\xa1"}) EXPECT_FALSE(eng::languageFromCode(bad)) << bad;
    EXPECT_EQ(eng::languageCode(test_languages::FA), "FA");
    EXPECT_EQ(eng::languageCode(eng::Language::None), "None");
}

} // namespace
