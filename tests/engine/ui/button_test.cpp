/*
 * Sends touches to buttons through the input queue and counts how often their click handlers run.
 * A queued touch takes effect when the next frame runs, so the tests alternate between queueing a
 * phase and running a frame. They also run a frame after creating the buttons, because a touch can
 * only be matched to a button once the layout has placed it.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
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
