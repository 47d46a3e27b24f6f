#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace {

class ButtonTest : public UiTest {
protected:
    // A 200 x 100 button centred on the screen: pixels (540, 310) to (740, 410).
    eng::Button& makeButton(const char* name, int* counter) {
        eng::RectTransform& rt = widget(name);
        rt.sizeDelta = {200, 100};
        auto& b = rt.gameObject().addComponent<eng::Button>();
        // Keeps the caller's pointer, so the counter must live as long as the button can still be
        // clicked.
        b.onClick = [counter] { ++*counter; };
        return b;
    }
    // Gives the beginning and the end of the touch a frame each. The extra frame has no new touch,
    // so a click that came late or twice would be counted as well.
    void tap(eng::Vec2 down, eng::Vec2 up) {
        input().queueTouch(0, down, eng::TouchPhase::Began);
        engine->frame();
        input().queueTouch(0, up, eng::TouchPhase::Ended);
        engine->frame();
        engine->frame();
    }
};

TEST_F(ButtonTest, ClickNeedsTouchToBeginAndEndInside) {
    int clicks = 0;
    makeButton("Play", &clicks);
    engine->frame(); // first layout

    struct Case {
        const char* what;
        eng::Vec2 down, up;
        int expected;
    };
    // The edge case uses two opposite corners, 640 - 100 and 360 - 50 against 640 + 100 and 360 +
    // 50, and expects both to count as inside.
    const Case cases[] = {
        {"inside", {640, 360}, {650, 370}, 1},
        {"on the edge", {540, 310}, {740, 410}, 1},
        {"outside", {100, 100}, {100, 100}, 0},
        {"began inside, ended outside", {640, 360}, {900, 360}, 0},
        {"began outside, ended inside", {900, 360}, {640, 360}, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        tap(c.down, c.up);
        EXPECT_EQ(clicks, c.expected) << c.what;
    }
}

TEST_F(ButtonTest, HandlerRunsOnTheFrameTheTouchEnds) {
    int clicks = 0;
    eng::Button& b = makeButton("Play", &clicks);
    engine->frame();
    // Finger 3, not 0: a button must follow whichever finger touched it.
    input().queueTouch(3, {640, 360}, eng::TouchPhase::Began);
    engine->frame();
    EXPECT_TRUE(b.pressed());
    EXPECT_EQ(clicks, 0);
    input().queueTouch(3, {640, 360}, eng::TouchPhase::Moved);
    engine->frame();
    EXPECT_EQ(clicks, 0);
    input().queueTouch(3, {640, 360}, eng::TouchPhase::Ended);
    // One frame is enough here: by its end the handler has run and the button is released.
    engine->frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.pressed());
}

TEST_F(ButtonTest, TopButtonTakesTheTouchAndHiddenOrDisabledOnesIgnoreIt) {
    int below = 0, above = 0;
    makeButton("Below", &below);
    // Made second, so it is drawn over the other button and gets the touch at the point they
    // share.
    eng::Button& top = makeButton("Above", &above);
    engine->frame();
    tap({640, 360}, {640, 360});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    top.interactable = false; // still on top: it blocks the one below
    tap({640, 360}, {640, 360});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    // Hiding differs from disabling: a hidden button no longer blocks, so the one below receives
    // its first click.
    top.gameObject().setActive(false);
    engine->frame();
    tap({640, 360}, {640, 360});
    EXPECT_EQ(below, 1);

    // Disabling the canvas silences the buttons on it, so the count stays at 1.
    canvas->setEnabled(false);
    engine->frame();
    tap({640, 360}, {640, 360});
    EXPECT_EQ(below, 1);
}

// Claimed touches are the buttons'; the game steers with the others.
TEST_F(ButtonTest, ATouchThatBeginsOnAPressableButtonIsClaimedUntilItEnds) {
    int clicks = 0;
    eng::Button& b = makeButton("Play", &clicks);
    engine->frame();
    struct Case {
        const char* what;
        eng::Vec2 down;
        bool interactable;
        bool claimed;
    };
    const Case cases[] = {
        {"on the button", {640, 360}, true, true},
        {"beside it", {900, 360}, true, false},
        {"on it while it cannot be pressed", {640, 360}, false, false},
    };
    for (const Case& c : cases) {
        b.interactable = c.interactable;
        input().queueTouch(0, c.down, eng::TouchPhase::Began);
        engine->frame();
        // Where it goes later does not matter.
        input().queueTouch(0, c.down.x == 640 ? eng::Vec2{900, 360} : eng::Vec2{640, 360}, eng::TouchPhase::Moved);
        engine->frame();
        ASSERT_NE(input().findTouch(0), nullptr);
        EXPECT_EQ(input().findTouch(0)->claimed, c.claimed) << c.what;
        EXPECT_EQ(input().unclaimedTouchCount(), c.claimed ? 0 : 1) << c.what;
        input().queueTouch(0, c.down, eng::TouchPhase::Ended);
        engine->frame();
        engine->frame();
    }

    // A second finger on a button already held is the button's too.
    b.interactable = true;
    input().queueTouch(0, {640, 360}, eng::TouchPhase::Began);
    input().queueTouch(1, {660, 360}, eng::TouchPhase::Began);
    input().queueTouch(2, {100, 100}, eng::TouchPhase::Began);
    engine->frame();
    EXPECT_EQ(input().unclaimedTouchCount(), 1);
    ASSERT_NE(input().firstUnclaimedTouch(), nullptr);
    EXPECT_EQ(input().firstUnclaimedTouch()->fingerId, 2);
}

TEST_F(ButtonTest, HandlerMayDestroyItsOwnButton) {
    int clicks = 0;
    eng::Button& b = makeButton("Once", &clicks);
    eng::GameObject* o = &b.gameObject();
    // The handler is stored in the button that it destroys. `o` is captured by value, so the
    // handler does not depend on this function's own variable for it.
    b.onClick = [&, o] {
        ++clicks;
        engine->destroy(*o);
    };
    engine->frame();
    tap({640, 360}, {640, 360});
    // Touches the place where the button was. The count stays at 1 because nothing is left there
    // to click.
    tap({640, 360}, {640, 360});
    EXPECT_EQ(clicks, 1);
}

} // namespace

// A dialog over the button: its backdrop and panel keep every touch from what is below; its
// own buttons (their faces included) still take theirs, and only they are reachable.
TEST_F(ButtonTest, AModalCanvasKeepsTouchesOnWhatItDrawsFromTheButtonsBelow) {
    int below = 0, ok = 0;
    makeButton("Below", &below);
    eng::GameObject& dialog = engine->createObject("Dialog");
    auto& dialogCanvas = dialog.addComponent<eng::Canvas>();
    dialogCanvas.sortOrder = 5;
    dialogCanvas.modal = true;
    // A band across the top 100 pixels, with an OK button on it at the right.
    eng::GameObject& band = engine->createObject("Band", &dialog.transform());
    auto& bandRect = band.addComponent<eng::RectTransform>();
    bandRect.anchorMin = {0.0f, 1.0f};
    bandRect.anchorMax = {1.0f, 1.0f};
    bandRect.pivot = {0.5f, 1.0f};
    bandRect.sizeDelta = {0.0f, 100.0f};
    band.addComponent<eng::Image>();
    eng::GameObject& okObject = engine->createObject("Ok", &band.transform());
    auto& okRect = okObject.addComponent<eng::RectTransform>();
    okRect.anchorMin = okRect.anchorMax = {1.0f, 0.5f};
    okRect.pivot = {1.0f, 0.5f};
    okRect.sizeDelta = {100.0f, 80.0f};
    okObject.addComponent<eng::Image>();
    okObject.addComponent<eng::Button>().onClick = [&ok] { ++ok; };
    engine->createObject("Face", &okObject.transform()).addComponent<eng::RectTransform>().stretch();
    engine->frame();

    tap({640, 360}, {640, 360}); // beside the band: the button below is still in reach
    EXPECT_EQ(below, 1);
    tap({1230, 50}, {1230, 50}); // the dialog's own button, on its face
    EXPECT_EQ(ok, 1);
    tap({100, 50}, {100, 50}); // on the band: nothing
    EXPECT_EQ(below, 1);
    EXPECT_EQ(ok, 1);

    // Spread over the whole screen, the band covers the button below: not reachable any more.
    bandRect.anchorMin = {0.0f, 0.0f};
    bandRect.sizeDelta = {0.0f, 0.0f};
    engine->frame();
    tap({640, 360}, {640, 360});
    EXPECT_EQ(below, 1);
    int reachable = 0;
    for (const eng::UI::ButtonRect& b : ui->laidOutButtons()) reachable += ui->reachable(b) ? 1 : 0;
    EXPECT_EQ(reachable, 1);

    // Not modal: the picture is only a picture.
    dialogCanvas.modal = false;
    engine->frame();
    tap({640, 360}, {640, 360});
    EXPECT_EQ(below, 2);
}
