// What a screen reader is told of a screen: its buttons in draw order, named by their captions
// or, with none, by their handlers, with the focused one marked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/accessible_buttons.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

class AccessibleButtonsTest : public UiTest {
protected:
    // Adds a 150 x 80 button, `x` pixels from its anchor. The caption is a Text on a child object;
    // a null `caption` adds no child, which leaves the handler's name as the source of the
    // button's name.
    eng::Button& makeButton(const char* name, const char* handler, const char* caption, float x) {
        eng::RectTransform& rt = widget(name);
        rt.sizeDelta = {150, 80};
        rt.anchoredPosition = {x, 0};
        auto& b = rt.gameObject().addComponent<eng::Button>();
        b.bind(eng::ClickHandler{[] {}, handler});
        if (caption) {
            eng::RectTransform& label = widget("Caption", &rt.gameObject());
            label.sizeDelta = {150, 80};
            label.gameObject().addComponent<eng::Text>().text = caption;
        }
        return b;
    }
};

TEST_F(AccessibleButtonsTest, NamesComeFromCaptionsOrHandlersInDrawOrder) {
    // With a width of 150 and steps of 200 the buttons stand 50 apart, and they are made in the
    // order in which they are expected back. The line break and quotes in this caption test the
    // clean-up of names and the JSON escaping.
    makeButton("Play", "MainMenuUI.Btn_Play", "PLAY\n\"NOW\"", -200);
    makeButton("Mute", "MainMenuUI.BtnMute", nullptr, 0);
    makeButton("Language", "LanguageSwitcher.SelectNextLanguage", nullptr, 200);
    makeButton("Sound", "MainMenuUI.BtnSound", nullptr, 400).nameKey = "SOUND";
    engine->frame();
    engine->frame();
    const auto lookup = [](const std::string& key) { return key == "SOUND" ? std::string("SOUND ON OR OFF") : std::string(); };
    EXPECT_EQ(eng::accessibleButtons(*ui, lookup).back().name, "SOUND ON OR OFF");
    EXPECT_EQ(eng::accessibleButtons(*ui).back().name, "Sound") << "no lookup: the handler";
    const auto buttons = eng::accessibleButtons(*ui);
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(buttons[0].name, "PLAY \"NOW\"");
    EXPECT_EQ(buttons[1].name, "Mute");
    // The part before the dot is dropped and the rest split at its capitals: SelectNextLanguage
    // becomes "Select next language". For BtnMute and BtnSound the Btn goes as well.
    EXPECT_EQ(buttons[2].name, "Select next language");
    EXPECT_GT(buttons[0].rect.width, 0.0f);
    EXPECT_LT(buttons[0].rect.x, buttons[1].rect.x);

    // The id comes from the earlier listing and must still mean the same button; the focus is
    // looked at after the next frame.
    ui->requestFocus(buttons[1].id);
    engine->frame();
    const auto again = eng::accessibleButtons(*ui);
    EXPECT_EQ((std::vector<bool>{again[0].focused, again[1].focused, again[2].focused, again[3].focused}),
              (std::vector<bool>{false, true, false, false}));
    const std::string json = eng::accessibleButtonsJson(again);
    EXPECT_NE(json.find("\"name\":\"PLAY \\\"NOW\\\"\""), std::string::npos) << json;
    // The search text runs from the name straight into the rect, so it also fixes the order of
    // these two fields.
    EXPECT_NE(json.find("\"name\":\"Mute\",\"rect\":["), std::string::npos) << json;
}

} // namespace
