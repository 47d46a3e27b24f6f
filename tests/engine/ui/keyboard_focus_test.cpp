// The keyboard's way through a screen: Tab and the arrows move a focus over the shown buttons in
// draw order, Return or Space presses the focused one, and keys it acted on reach nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "ui_fixture.h"

namespace {

class KeyboardFocusTest : public UiTest {
protected:
    // Three buttons side by side, drawn (and listed) A, B, C.
    void SetUp() override {
        UiTest::SetUp();
        for (const char* name : {"A", "B", "C"}) {
            eng::RectTransform& rt = widget(name);
            rt.sizeDelta = {150, 80};
            rt.anchoredPosition = {static_cast<float>(200 * (static_cast<int>(buttons.size()) - 1)), 0};
            auto& b = rt.gameObject().addComponent<eng::Button>();
            b.onClick = [this, name] { pressed.emplace_back(name); };
            buttons.push_back(&b);
        }
        engine->frame(); // first layout
    }
    void key(eng::Key k, bool shift = false) {
        if (shift) input().queueKey(eng::Key::LeftShift, true);
        input().queueKey(k, true);
        engine->frame();
        input().queueKey(k, false);
        if (shift) input().queueKey(eng::Key::LeftShift, false);
        engine->frame();
    }
    std::string focused() const {
        const eng::Button* f = ui->focusedButton();
        return f ? f->gameObject().name() : "none";
    }
    std::vector<eng::Button*> buttons;
    std::vector<std::string> pressed;
};

TEST_F(KeyboardFocusTest, TabAndArrowsMoveTheFocusInDrawOrderAndWrap) {
    EXPECT_EQ(focused(), "none");
    const int unfocused = ui->drawData()->TotalVtxCount;
    struct Step {
        eng::Key key;
        bool shift;
        const char* then;
    };
    const Step steps[] = {
        {eng::Key::Tab, false, "A"},       {eng::Key::Tab, false, "B"},        {eng::Key::RightArrow, false, "C"},
        {eng::Key::DownArrow, false, "A"}, {eng::Key::Tab, true, "C"},         {eng::Key::UpArrow, false, "B"},
        {eng::Key::LeftArrow, false, "A"}, {eng::Key::LeftArrow, false, "C"},
    };
    for (const Step& s : steps) {
        key(s.key, s.shift);
        EXPECT_EQ(focused(), s.then) << eng::keyName(s.key) << (s.shift ? " with shift" : "");
    }
    EXPECT_EQ(ui->drawData()->TotalVtxCount, unfocused + 4 * 4) << "the ring: four bars around the focused button";
    EXPECT_TRUE(pressed.empty());
}

TEST_F(KeyboardFocusTest, ReturnOrSpacePressTheFocusedButtonAndNothingElseSeesTheKey) {
    key(eng::Key::Return);
    EXPECT_TRUE(pressed.empty()) << "no focus, no press";
    key(eng::Key::Tab);
    key(eng::Key::Tab);
    // A screen's own Return key looks at the same frame after the UI.
    bool seenByScreen = false;
    input().queueKey(eng::Key::Return, true);
    engine->frame();
    seenByScreen = input().getKeyDown(eng::Key::Return);
    input().queueKey(eng::Key::Return, false);
    engine->frame();
    key(eng::Key::Space);
    EXPECT_EQ(pressed, (std::vector<std::string>{"B", "B"}));
    EXPECT_FALSE(seenByScreen);
}

TEST_F(KeyboardFocusTest, HiddenOrUnfocusableButtonsAreSkippedAndANewScreenTakesTheFocusAtItsFirst) {
    buttons[1]->interactable = false;
    engine->frame();
    key(eng::Key::Tab);
    key(eng::Key::Tab);
    EXPECT_EQ(focused(), "C");
    // The focused one goes (its screen closed): the keyboard carries on at the first shown.
    buttons[2]->gameObject().setActive(false);
    engine->frame();
    engine->frame();
    EXPECT_EQ(focused(), "A");
    // A canvas that keeps the keys for riding lists none, and the arrows stay the game's.
    canvas->keyboardFocus = false;
    engine->frame();
    engine->frame();
    EXPECT_TRUE(ui->focusableButtons().empty());
    input().queueKey(eng::Key::RightArrow, true);
    engine->frame();
    EXPECT_TRUE(input().getKeyDown(eng::Key::RightArrow));
    EXPECT_EQ(focused(), "none");
}

TEST_F(KeyboardFocusTest, ATouchEndsTheKeyboardsTurnAndRequestsByIdFocusAndPress) {
    key(eng::Key::Tab);
    input().queueTouch(0, {10, 10}, eng::TouchPhase::Began);
    engine->frame();
    input().queueTouch(0, {10, 10}, eng::TouchPhase::Ended);
    engine->frame();
    buttons[0]->gameObject().setActive(false);
    engine->frame();
    engine->frame();
    EXPECT_EQ(focused(), "none") << "after a touch a new screen takes no focus of its own";

    ui->requestFocus(buttons[2]->id());
    engine->frame();
    EXPECT_EQ(focused(), "C");
    ui->requestPress(buttons[1]->id());
    ui->requestPress(buttons[0]->id()); // the later ask wins, and a hidden button takes none
    engine->frame();
    EXPECT_TRUE(pressed.empty());
    ui->requestPress(buttons[1]->id());
    engine->frame();
    EXPECT_EQ(pressed, (std::vector<std::string>{"B"}));
    EXPECT_EQ(focused(), "B");
}

} // namespace
