// The debug console and Dear ImGui's share of the input.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/debug_console.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

// Adds console shortcuts to the UI fixture. The tests queue input or set console state, run
// frames, and then read what the console reports or what the UI drew.
class Console : public UiTest {
protected:
    eng::DebugConsole& console() { return ui->console(); }
    // Press and release go into separate frames, so the UI sees a finger held for one frame and
    // lifted in the next. The release has been handled by the time this returns.
    void tap(eng::Vec2 p) {
        input().queueTouch(0, p, eng::TouchPhase::Began);
        engine->frame();
        input().queueTouch(0, p, eng::TouchPhase::Ended);
        engine->frame();
    }
};

TEST(LogRing, KeepsTheLastThousandLinesInOrder) {
    eng::logSetEcho(false);
    // The ring is shared by the whole process and may already hold lines from other tests, so the
    // sequence number is compared with its value here, not with zero.
    const std::uint64_t before = eng::logRing().lastSeq();
    for (int i = 0; i < 1200; ++i) eng::logInfo("ring line " + std::to_string(i));
    // Echo is turned back on before the checks, because a failed ASSERT returns at once and would
    // leave it off for later tests.
    eng::logSetEcho(true);
    const eng::LogRing& ring = eng::logRing();
    ASSERT_EQ(ring.size(), eng::kLogRingSize);
    EXPECT_EQ(ring.at(ring.size() - 1).text, "ring line 1199");
    EXPECT_EQ(ring.at(0).text, "ring line 200");
    EXPECT_EQ(ring.lastSeq(), before + 1200);
    // Sequence numbers run without gaps: the oldest of 1000 lines is 999 behind the newest.
    EXPECT_EQ(ring.at(0).seq + 999, ring.lastSeq());
}

TEST_F(Console, OffByDefaultToggledByBackquoteAndThreeFingers) {
    engine->frame();
    EXPECT_FALSE(console().visible());
    input().queueKey(eng::Key::Backquote, true);
    engine->frame();
    EXPECT_TRUE(console().visible());
    // The key's release must not count as a second toggle.
    input().queueKey(eng::Key::Backquote, false);
    engine->frame();
    EXPECT_TRUE(console().visible());
    // Three different finger ids land at x = 100, 400 and 700 before one frame runs. The console
    // is open here, so the gesture closes it.
    for (int f = 0; f < 3; ++f) input().queueTouch(f, {100.0f + 300.0f * f, 600.0f}, eng::TouchPhase::Began);
    engine->frame();
    EXPECT_FALSE(console().visible());
    engine->frame(); // still three down: no second toggle
    EXPECT_FALSE(console().visible());
}

TEST_F(Console, ScreensDrawTheSameWhetherDearImGuisFrameRunsOrNot) {
    // Dear ImGui's own frame runs only while its console is up; the screens' draw list must not
    // tell the difference, and the console must come and go over it.
    widget("Label").gameObject().addComponent<eng::Text>().text = "SCORE 1234";
    // Returns the number of draw lists with the raw vertex and index bytes of the first one, which
    // holds the screens. The bytes are copied into a string because Dear ImGui reuses its buffers
    // in later frames.
    const auto screens = [&] {
        const ImDrawData* d = ui->drawData();
        EXPECT_TRUE(d && d->Valid);
        EXPECT_GE(d->CmdListsCount, 1);
        const ImDrawList& l = *d->CmdLists[0];
        std::string bytes(reinterpret_cast<const char*>(l.VtxBuffer.Data), sizeof(ImDrawVert) * l.VtxBuffer.Size);
        bytes.append(reinterpret_cast<const char*>(l.IdxBuffer.Data), sizeof(ImDrawIdx) * l.IdxBuffer.Size);
        return std::make_pair(d->CmdListsCount, bytes);
    };
    engine->frame();
    engine->frame();
    const auto shut = screens();
    EXPECT_EQ(shut.first, 1);
    EXPECT_FALSE(shut.second.empty());

    console().setVisible(true);
    engine->frame();
    const auto open = screens();
    EXPECT_GT(open.first, 1); // the console's window over the screens
    EXPECT_EQ(open.second, shut.second);
    EXPECT_TRUE(ui->overImGuiWindow({100, 100}));

    console().setVisible(false);
    engine->frame(); // the window closes
    engine->frame();
    // Comparing the whole pair checks both that the console's list is gone and that the screens'
    // bytes are unchanged.
    EXPECT_EQ(screens(), shut);
    EXPECT_FALSE(ui->overImGuiWindow({100, 100}));
}

TEST_F(Console, ListsFilteredLinesAndClears) {
    eng::logSetEcho(false);
    eng::logInfo("console start-up line");
    eng::logWarning("console warning");
    // The same warning is logged twice on purpose: it makes two of the four rows at first, and one
    // of three once equal lines are collapsed.
    eng::logWarning("console warning");
    eng::logError("console error");
    eng::logSetEcho(true);
    console().setVisible(true);
    // Upper case against lower-case lines shows that the filter ignores case. It also keeps out
    // lines that other tests left in the shared ring.
    console().setFilter("CONSOLE ");
    engine->frame();
    EXPECT_EQ(console().rowsShown(), 4u);
    ASSERT_NE(console().firstRow(), nullptr);
    EXPECT_STREQ(console().firstRow(), "console start-up line");
    console().collapse = true;
    engine->frame();
    EXPECT_EQ(console().rowsShown(), 3u);
    console().setFilter("error");
    engine->frame();
    EXPECT_EQ(console().rowsShown(), 1u);
    console().clear();
    // With the filter emptied, zero rows can come only from the clear and not from lines being
    // filtered out.
    console().setFilter("");
    engine->frame();
    EXPECT_EQ(console().rowsShown(), 0u);
}

// A tap on the console reaches no button under it; beside it, the button is pressed.
TEST_F(Console, TapOnTheWindowDoesNotPressTheButtonUnderIt) {
    int clicks = 0;
    eng::RectTransform& rt = widget("Everywhere");
    // The button covers the whole canvas, so both points tapped below lie on it and the console
    // window alone decides the outcome.
    rt.stretch();
    rt.gameObject().addComponent<eng::Button>().onClick = [&] { ++clicks; };
    console().setVisible(true);
    engine->runFrames(2);
    // Checked before the tap, so that a moved window fails here and not as a puzzling click count.
    ASSERT_TRUE(ui->overImGuiWindow({100, 100}));
    tap({100, 100});
    EXPECT_EQ(clicks, 0);
    ASSERT_FALSE(ui->overImGuiWindow({1200, 680}));
    tap({1200, 680});
    EXPECT_EQ(clicks, 1);
    console().setVisible(false);
    engine->runFrames(2);
    tap({100, 100});
    EXPECT_EQ(clicks, 2);
}

} // namespace

namespace {

// The window's title-bar controls: the arrow at its left collapses it, the cross at its right
// closes the console.
TEST_F(Console, TitleBarCollapsesAndCloses) {
    eng::logSetEcho(false);
    // Gives the list at least one row, so that zero rows later means collapsed and not empty.
    eng::logInfo("a line to list");
    eng::logSetEcho(true);
    console().setVisible(true);
    engine->runFrames(2);
    ImGuiContext* previous = ImGui::GetCurrentContext();
    // Dear ImGui's getters work on the current context, so the UI's own context is made current
    // for the reads and the earlier one is put back.
    ImGui::SetCurrentContext(ui->imguiContext());
    const ImGuiStyle& style = ImGui::GetStyle();
    const float font = ImGui::GetIO().Fonts->Fonts[0]->FontSize;
    ImGui::SetCurrentContext(previous);
    // The window's corner is at (25.6, 21.6) and its width is 1280 * 0.62 = 793.6. These factors
    // must match where the console places its window, or the taps miss the buttons.
    const eng::Vec2 pos(1280 * 0.02f, 720 * 0.03f);
    // The title bar is one font height plus the frame padding above and below, so its middle is
    // one padding and half a font height down.
    const float y = pos.y + style.FramePadding.y + font * 0.5f;
    const float right = pos.x + 1280 * 0.62f - style.FramePadding.x - font * 0.5f;
    const float left = pos.x + style.FramePadding.x + font * 0.5f;
    tap({left, y});
    engine->frame();
    EXPECT_TRUE(console().visible());
    EXPECT_EQ(console().rowsShown(), 0u); // only the title bar is left
    // This point, 200 pixels below the window's top, belonged to the body before the collapse.
    EXPECT_FALSE(ui->overImGuiWindow({pos.x + 20, pos.y + 200}));
    // A second tap on the same arrow opens the body again, which brings the rows back.
    tap({left, y});
    engine->frame();
    EXPECT_GT(console().rowsShown(), 0u);
    tap({right, y});
    engine->frame();
    EXPECT_FALSE(console().visible());
}

} // namespace
