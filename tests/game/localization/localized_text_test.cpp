/*
 * Checks what a LocalizedText does to the text widget or text mesh beside it: the string, font,
 * size and left or right alignment of the current language. The sheets differ in direction and in
 * the PLAY entry, and only Persian gets a font, so each effect can be told apart. Tests build a
 * caption, usually through widgetText(), then switch the language or show and hide the object, and
 * read the widget straight away. Waking and language switches both apply the language at once,
 * without a frame in between.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game_languages.h"
#include "../../engine/i18n/i18n_fixture.h"
#include "engine/core/log.h"
#include "engine/i18n/localization.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "game/localization/localized_text.h"

namespace {

using eng::Language;
using eng::TextAnchor;

// The fixture keeps the engine and its folder for one test, so each test begins with fresh sheets
// and no captions.
class LocalizedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.sheet("EN", "<entry name='LANGUAGE_ALLIGNMENT'>LTR</entry><entry name='PLAY'>Play</entry>");
        folder.sheet("FA", "<entry name='LANGUAGE_ALLIGNMENT'>RTL</entry><entry name='PLAY'>FA-Play</entry>");
        // The font file gives one face per line with the code point ranges it covers. The tests'
        // sample glyph 0xFEE1 falls in FE70-FEFF, so it must come from the Arabic face.
        folder.write("Languages/Assets/FA/font.font", "NotoSans-Regular.ttf Latin 0020-00FF 2000-206F 20AC\nNotoSansArabic-Regular.ttf Arabic 0600-06FF FB50-FDFF FE70-FEFF\n");
        engine = engineReading(folder);
        engine->frame();
    }
    eng::Localization& service() { return engine->module<eng::Localization>(); }
    // An object with a text widget (designed with `anchor`) and a LocalizedText for PLAY, set
    // up by `edit` as an editor would before the object wakes.
    LocalizedText& widgetText(TextAnchor anchor, eng::Text** widget, bool active = true,
                              const std::function<void(LocalizedText&)>& edit = {}) {
        // Lives until the function returns, so an active caption wakes only after its key and
        // edits are in place. Callers therefore get a caption that is already localized.
        eng::BuildScope build(*engine);
        eng::GameObject& o = engine->createObject("Caption");
        // For tests that change fields through the returned reference: the caption stays
        // unlocalized until they activate it.
        if (!active) o.setActive(false);
        *widget = &o.addComponent<eng::Text>("designed");
        (*widget)->alignment = anchor;
        auto& t = o.addComponent<LocalizedText>();
        t.textId = "PLAY";
        // An empty std::function tests false, so the default argument means no edits.
        if (edit) edit(t);
        return t;
    }
    AssetFolder folder;
    std::unique_ptr<eng::Engine> engine;
};

TEST_F(LocalizedTextTest, ShowingAppliesTextFontSizeAndAlignment) {
    ASSERT_TRUE(service().switchLanguage(Quarnel::Skyvane::Languages::FA));
    eng::Text* w = nullptr;
    widgetText(TextAnchor::UpperLeft, &w, true, [](LocalizedText& t) {
        // FA is listed twice to show that lookup stops at the first match: 34 is used and 50 is
        // not reached.
        t.languageFontSizes = {{Quarnel::Skyvane::Languages::EN, 20}, {Quarnel::Skyvane::Languages::FA, 34}, {Quarnel::Skyvane::Languages::FA, 50}};
    });
    EXPECT_EQ(w->text, "FA-Play");
    EXPECT_EQ(w->fontSize, 34); // the first entry of the language wins
    EXPECT_EQ(w->alignment, TextAnchor::UpperRight);
    ASSERT_NE(w->font, nullptr);
    EXPECT_TRUE(w->font->hasGlyph(0xFEE1));
    // Kept to prove below that a language without a font asset leaves the previous font in place
    // instead of clearing it.
    const eng::Font* persian = w->font;
    ASSERT_TRUE(service().switchLanguage(Quarnel::Skyvane::Languages::EN));
    EXPECT_EQ(w->text, "Play");
    EXPECT_EQ(w->fontSize, 20);
    EXPECT_EQ(w->alignment, TextAnchor::UpperLeft);
    EXPECT_EQ(w->font, persian); // English has no font asset: the font stays
}

// LTR turns right anchors to left, RTL turns left to right, and the vertical part and the centred
// anchors stay. A MiddleLeft caption goes to MiddleRight in Persian and back to MiddleLeft in
// English.
TEST_F(LocalizedTextTest, AlignmentFlipsBetweenLeftAndRightOnlyAndFromWhereItIsNow) {
    struct Case {
        TextAnchor designed;
        TextAnchor inFa;
        TextAnchor inEn;
    } cases[] = {
        {TextAnchor::UpperLeft, TextAnchor::UpperRight, TextAnchor::UpperLeft},
        {TextAnchor::MiddleLeft, TextAnchor::MiddleRight, TextAnchor::MiddleLeft},
        {TextAnchor::LowerLeft, TextAnchor::LowerRight, TextAnchor::LowerLeft},
        {TextAnchor::UpperCenter, TextAnchor::UpperCenter, TextAnchor::UpperCenter},
        {TextAnchor::MiddleCenter, TextAnchor::MiddleCenter, TextAnchor::MiddleCenter},
        {TextAnchor::LowerCenter, TextAnchor::LowerCenter, TextAnchor::LowerCenter},
    };
    for (const Case& c : cases) {
        // Each case begins in English, where a left or centred design is already in its final
        // place, so the first check sees the designed anchor unchanged.
        ASSERT_TRUE(service().switchLanguage(Quarnel::Skyvane::Languages::EN));
        eng::Text* w = nullptr;
        widgetText(c.designed, &w);
        EXPECT_EQ(w->alignment, c.designed);
        service().switchLanguage(Quarnel::Skyvane::Languages::FA);
        EXPECT_EQ(w->alignment, c.inFa);
        service().switchLanguage(Quarnel::Skyvane::Languages::EN);
        EXPECT_EQ(w->alignment, c.inEn);
    }
    // Designed right-aligned, it is left-aligned in English from its first showing on.
    eng::Text* w = nullptr;
    // The remap works on the present anchor and keeps no memory of the design: UpperRight becomes
    // UpperLeft as soon as it wakes under LTR.
    widgetText(TextAnchor::UpperRight, &w);
    EXPECT_EQ(w->alignment, TextAnchor::UpperLeft);
    // A direction that is neither LTR nor RTL leaves every alignment alone.
    EXPECT_EQ(LocalizedText::remapAlignment("MISSING LANG:LANGUAGE_ALLIGNMENT", TextAnchor::UpperLeft),
              TextAnchor::UpperLeft);
    // The direction is matched exactly, so lower case "rtl" counts as unknown.
    EXPECT_EQ(LocalizedText::remapAlignment("rtl", TextAnchor::MiddleLeft), TextAnchor::MiddleLeft);
}

TEST_F(LocalizedTextTest, FlagsTurnOffTheirStepButTheFontSizeAlwaysApplies) {
    ASSERT_TRUE(service().switchLanguage(Quarnel::Skyvane::Languages::FA));
    eng::Text* w = nullptr;
    // Built inactive so that the flags are already off at the first localization; otherwise waking
    // would have changed the text, font and anchor.
    LocalizedText& t = widgetText(TextAnchor::UpperLeft, &w, false);
    t.text = false;
    t.font = false;
    t.alignment = false;
    t.languageFontSizes = {{Quarnel::Skyvane::Languages::FA, 40}};
    t.gameObject().setActive(true);
    EXPECT_EQ(w->text, "designed");
    EXPECT_EQ(w->font, nullptr);
    EXPECT_EQ(w->alignment, TextAnchor::UpperLeft);
    // The size has no flag of its own; it is governed by the list, whose FA entry gives 40.
    EXPECT_EQ(w->fontSize, 40);
}

TEST_F(LocalizedTextTest, AMissingKeyShowsMissingLangAndTheKey) {
    eng::Text* w = nullptr;
    LocalizedText& t = widgetText(TextAnchor::UpperLeft, &w, false);
    // Replaces the fixture's PLAY key before waking, so the missing text is the first one shown.
    t.textId = "NOT_THERE";
    t.gameObject().setActive(true);
    EXPECT_EQ(w->text, "MISSING LANG:NOT_THERE");
}

TEST_F(LocalizedTextTest, ATextMeshWinsOverAWidgetOnTheSameObject) {
    eng::GameObject& o = engine->createObject("Both");
    // Both targets must exist before waking, so that the choice between them is really made.
    o.setActive(false);
    auto& widget = o.addComponent<eng::Text>("widget");
    auto& mesh = o.addComponent<eng::TextMesh>("mesh");
    mesh.setAnchor(TextAnchor::MiddleLeft);
    o.addComponent<LocalizedText>().textId = "PLAY";
    service().switchLanguage(Quarnel::Skyvane::Languages::FA);
    o.setActive(true);
    // The widget is ignored entirely, not updated second.
    EXPECT_EQ(widget.text, "widget");
    EXPECT_EQ(mesh.text(), "FA-Play");
    EXPECT_EQ(mesh.anchor(), TextAnchor::MiddleRight);
    EXPECT_EQ(mesh.alignment(), eng::TextAlignment::Left); // the paragraph alignment is not the anchor
    ASSERT_NE(mesh.font(), nullptr);
    EXPECT_NE(mesh.font()->find(0xFEE1), nullptr); // Persian shows in the world too
}

TEST_F(LocalizedTextTest, ASwitchWhileHiddenCatchesUpWhenShown) {
    eng::Text* w = nullptr;
    widgetText(TextAnchor::MiddleLeft, &w);
    // Looking up by name works because this test makes a single Caption.
    eng::GameObject& o = *engine->find("Caption");
    EXPECT_EQ(w->text, "Play");
    o.setActive(false);
    service().switchLanguage(Quarnel::Skyvane::Languages::FA);
    // A hidden object is not told of the switch, so the old text stays until waking reads the
    // current language again.
    EXPECT_EQ(w->text, "Play");
    o.setActive(true);
    EXPECT_EQ(w->text, "FA-Play");
    EXPECT_EQ(w->alignment, TextAnchor::MiddleRight);
}

// A disabled component of a shown object still hears the switch, as the service promises.
TEST_F(LocalizedTextTest, ASwitchReachesADisabledTextOnAShownObject) {
    eng::Text* w = nullptr;
    LocalizedText& t = widgetText(TextAnchor::MiddleLeft, &w);
    EXPECT_EQ(w->text, "Play");
    // Disables the component and not its object, which is the difference from the hidden case
    // above: the switch still arrives.
    t.setEnabled(false);
    service().switchLanguage(Quarnel::Skyvane::Languages::FA);
    EXPECT_EQ(w->text, "FA-Play");
    EXPECT_EQ(w->alignment, TextAnchor::MiddleRight);
}

} // namespace
