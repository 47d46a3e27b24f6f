/*
 * Checks how a widget's anchors, pivot, position and size turn into a pixel rectangle, and in
 * which order canvases are drawn. Each test sets fields on widgets, runs a frame so that the
 * layout is worked out, and then reads the result. Inputs are in canvas units with y pointing up,
 * while the resulting rectangles are in pixels with y pointing down. A change therefore shows in
 * the rectangle after the next frame.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace {

// One row of the table: a screen size, the widget's settings in canvas units and the pixel
// rectangle they must give. The text in `what` is printed when a check fails.
struct LayoutCase {
    const char* what;
    int screenW, screenH;
    eng::Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    eng::Rect expected; // pixels, top-left origin
};

// Each row runs as a test of its own, with a fresh engine and canvas from the fixture.
class LayoutTable : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTable, PlacesWidgetInPixels) {
    const LayoutCase& c = GetParam();
    // The screen size is set before the frame because the layout's scale from canvas units to
    // pixels depends on it.
    input().setScreenSize(c.screenW, c.screenH);
    eng::RectTransform& rt = widget("W");
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.sizeDelta;
    engine->frame();
    const eng::Rect& r = rt.screenRect();
    EXPECT_NEAR(r.x, c.expected.x, 0.01f) << c.what;
    EXPECT_NEAR(r.y, c.expected.y, 0.01f) << c.what;
    EXPECT_NEAR(r.width, c.expected.width, 0.01f) << c.what;
    EXPECT_NEAR(r.height, c.expected.height, 0.01f) << c.what;
}

// In the lower-left row, a box 50 high placed 20 above the bottom has its top at 720 - 20 - 50 =
// 650. In the stretched row, sizeDelta is added to the parent's size: 1280 - 40 = 1240 wide, with
// 20 left free on each side. In the doubled row, the centre is at 1280 + 2 * 100 = 1480, and half
// the doubled width of 400 takes the left edge back to 1280.
INSTANTIATE_TEST_SUITE_P(
    Anchors, LayoutTable,
    ::testing::Values(
        LayoutCase{"centred box", 1280, 720, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
                   {540, 310, 200, 100}},
        LayoutCase{"lower-left corner, y up", 1280, 720, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50},
                   {10, 650, 100, 50}},
        LayoutCase{"upper-right pivot", 1280, 720, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50},
                   {1170, 10, 100, 50}},
        LayoutCase{"stretched with insets", 1280, 720, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20},
                   {20, 10, 1240, 700}},
        LayoutCase{"top bar", 1280, 720, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 0, 1280, 80}},
        LayoutCase{"reference units doubled on a 2560x1440 screen", 2560, 1440, {0.5f, 0.5f}, {0.5f, 0.5f},
                   {0.5f, 0.5f}, {100, 0}, {200, 100}, {1280, 620, 400, 200}},
        LayoutCase{"portrait screen blends width and height", 720, 1280, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                   {0, 0}, {0, 0, 720, 1280}}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST_F(UiTest, ChildrenFollowParentPivotScaleAndLocalOffset) {
    eng::RectTransform& panel = widget("Panel");
    panel.sizeDelta = {400, 200};
    panel.anchoredPosition = {0, 0};
    eng::RectTransform& child = widget("Child", &panel.gameObject());
    child.anchorMin = child.anchorMax = {0, 1}; // upper-left of the panel
    child.pivot = {0, 1};
    child.sizeDelta = {100, 40};
    engine->frame();
    // Panel: centred 400x200 at (440, 260); the child hangs from its upper-left corner.
    EXPECT_EQ(child.screenRect(), (eng::Rect{440, 260, 100, 40}));

    // Scaling the panel scales the child about the panel's pivot (the screen centre).
    panel.transform().setLocalScale({0.5f, 0.5f, 1.0f});
    // The panel is now 200 x 100 around (640, 360), so its upper-left corner is at (540, 310) and
    // the child shrinks to 50 x 20.
    engine->frame();
    EXPECT_EQ(child.screenRect(), (eng::Rect{540, 310, 50, 20}));

    // The Transform's local position is an extra offset in canvas units (what motion scripts move).
    panel.transform().setLocalScale({1, 1, 1});
    // At 1280 x 720 one canvas unit is one pixel, so the child moves along with the panel from x =
    // 440 to 840.
    panel.transform().setLocalPosition({400, 0, 0});
    engine->frame();
    EXPECT_EQ(child.screenRect(), (eng::Rect{840, 260, 100, 40}));

    // A turn about the vertical axis narrows the widget (90 degrees: edge-on).
    panel.transform().setLocalPosition({0, 0, 0});
    panel.transform().setLocalEulerAngles({0, 90, 0});
    engine->frame();
    // The width is 400 times the cosine of 90 degrees, which floating point may leave slightly off
    // zero, hence the tolerance.
    EXPECT_NEAR(panel.screenRect().width, 0.0f, 1e-3f);
    EXPECT_NEAR(panel.screenRect().height, 200.0f, 1e-3f);
}

TEST_F(UiTest, SetSizeKeepsAnchorsAndHiddenWidgetsAreNotLaidOut) {
    eng::RectTransform& panel = widget("Panel");
    panel.stretch();
    engine->frame();
    // With stretched anchors sizeDelta holds the difference from the parent's size, so setSize has
    // to store 2489 - 1280 = 1209. The frame before it has already laid out the parent.
    panel.setSize({2489, 1400});
    EXPECT_NEAR(panel.sizeDelta.x, 2489.0f - 1280.0f, 1e-3f);
    engine->frame();
    EXPECT_NEAR(panel.rectSize().x, 2489.0f, 1e-3f);
    EXPECT_NEAR(panel.rectSize().y, 1400.0f, 1e-3f);

    // The layout stamp of the last frame that placed the panel. If it stays the same over a later
    // frame, the inactive panel was skipped.
    const std::uint64_t before = panel.layoutFrame();
    panel.gameObject().setActive(false);
    engine->frame();
    EXPECT_EQ(panel.layoutFrame(), before);
}

TEST_F(UiTest, CanvasesDrawBySortOrderThenHierarchy) {
    // Each canvas holds one full-screen image; the count shows every widget was visited once.
    eng::GameObject& second = engine->createObject("Second");
    // The lower sort order puts this canvas first although it was created after the fixture's
    // canvas.
    second.addComponent<eng::Canvas>().sortOrder = -1;
    second.addComponent<eng::Image>();
    widget("A").gameObject().addComponent<eng::Image>();
    eng::GameObject& hidden = widget("Hidden").gameObject();
    hidden.addComponent<eng::Image>();
    hidden.setActive(false);
    engine->frame();
    // The images on Second and A count; the inactive one does not.
    EXPECT_EQ(ui->widgetsDrawn(), 2);
    // The draw list holds second's fill before the first canvas's image: compare vertex colours.
    // (Both are plain fills; tint them apart.)
    second.getComponent<eng::Image>()->color = {1, 0, 0, 1};
    engine->find("A")->getComponent<eng::Image>()->color = {0, 0, 1, 1};
    engine->frame();
    ImDrawData* d = ui->drawData();
    ASSERT_NE(d, nullptr);
    ASSERT_GE(d->CmdListsCount, 1);
    const ImDrawList* list = d->CmdLists[0];
    // Each plain fill adds four vertices, so vertex 0 belongs to the first image drawn and vertex
    // 4 to the second. The assertion guards both reads.
    ASSERT_GE(list->VtxBuffer.Size, 8);
    EXPECT_EQ(list->VtxBuffer[0].col, IM_COL32(255, 0, 0, 255));
    EXPECT_EQ(list->VtxBuffer[4].col, IM_COL32(0, 0, 255, 255));
}

} // namespace
