// The shipped sheets, fonts and the language button, as the game uses them.
#include <gtest/gtest.h>

#include "game_languages.h"
#include "content/screens/language_button.h"
#include "engine/core/log.h"
#include "engine/i18n/localization.h"
#include "engine/runtime/headless.h"
#include "engine/storage/storage_module.h"
#include "engine/ui/button.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/localization/language_switcher.h"

namespace {

using eng::Language;
namespace C = Quarnel::Skyvane::Content;

// Reads the real sheets and fonts through the module's own switching, so an error in either
// language's assets shows up here.
TEST(LanguageContentTest, BothLanguagesShipASheetWithTheirDirectionAndAFont) {
    auto e = eng::makeHeadlessEngine();
    eng::Localization& l = e->module<eng::Localization>();
    struct Case {
        Language language;
        const char* direction;
        std::uint32_t glyph; // a character its font must have
    } cases[] = {{Quarnel::Skyvane::Languages::EN, "LTR", 'Q'}, {Quarnel::Skyvane::Languages::FA, "RTL", 0xFEE1}};
    for (const Case& c : cases) {
        // Made anew for each language, so a logged line is blamed on the switch or font lookup of
        // that pass.
        eng::LogCapture log;
        ASSERT_TRUE(l.switchLanguage(c.language));
        EXPECT_EQ(l.text("LANGUAGE_ALLIGNMENT"), c.direction);
        const eng::LanguageAsset* font = l.asset("font");
        ASSERT_NE(font, nullptr);
        // The kind is settled before font->font is read, so a wrong asset ends the test here
        // instead of failing inside the glyph check.
        ASSERT_EQ(font->kind, eng::LanguageAsset::Kind::Font);
        EXPECT_TRUE(font->font->uiFont()->hasGlyph(c.glyph));
        // gtest evaluates the streamed message only when the expectation fails, and then there is
        // at least one line, so front() has something to return.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    }
    // Stored Persian is joined and in display order: "menu" reads from the left as its final
    // waw, medial noon and initial meem.
    EXPECT_EQ(l.text("MENU"), "\uFEEE\uFEE8\uFEE3");
}

TEST(LanguageContentTest, TheLanguageButtonCyclesAndRemembersTheChoice) {
    auto e = eng::makeHeadlessEngine();
    LanguageSwitcher* switcher = nullptr;
    {
        // The scope closes before the frame below, so the screen and button are completely built
        // when the switcher starts.
        eng::BuildScope build(*e);
        eng::GameObject& screen = C::makeScreen(*e, e->createObject("UI"), Quarnel::Skyvane::UI::screenRow("StartUI"));
        switcher = &C::placeLanguageButton(*e, screen, {{1.0f, 1.0f}, {-20.0f, -20.0f}, {240.0f, 64.0f}});
    }
    e->frame();
    EXPECT_EQ(e->module<eng::Localization>().currentLanguage(), Quarnel::Skyvane::Languages::EN);
    EXPECT_EQ(switcher->languageNamePreview->text, "English");
    EXPECT_EQ(switcher->languageFlagPreview->sprite.name, "FlagEN");
    // Opened after the start, so the expected line can come only from the click.
    eng::LogCapture log;
    switcher->gameObject().getComponent<eng::Button>()->click();
    EXPECT_TRUE(log.contains("Language switched to FA"));
    EXPECT_EQ(e->module<eng::Localization>().currentLanguage(), Quarnel::Skyvane::Languages::FA);
    EXPECT_EQ(switcher->languageFlagPreview->sprite.name, "FlagFA");
    EXPECT_EQ(e->module<eng::Storage>().store().getString("CURRENT_LANGUAGE"), "FA");
    // The name keeps its text but takes the language's side: right-aligned in Persian.
    EXPECT_EQ(switcher->languageNamePreview->text, "\uFBFD\uFEB3\uFEAD\uFE8E\uFED3");
    EXPECT_EQ(switcher->languageNamePreview->alignment, eng::TextAnchor::MiddleRight);
    // Calls the switcher directly. With English and Persian on offer, the step from Persian wraps
    // round to English and the name goes back to the left.
    switcher->SelectNextLanguage();
    EXPECT_EQ(switcher->languageNamePreview->text, "English");
    EXPECT_EQ(switcher->languageNamePreview->alignment, eng::TextAnchor::MiddleLeft);
}

} // namespace
