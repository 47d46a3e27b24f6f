// The screens' own canvas (a page's, over the 3D view's) is drawn only when its screens change:
// a frame drawn for nothing costs a page at device pixels, and a frame not drawn when they did
// leaves the old screens showing.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/ui_gl_renderer.h"
#include "engine/render/gles3/offscreen_gl_context.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

namespace eng {
namespace {

TEST(UiGLRenderer, AScreensOwnCanvasIsDrawnOnlyWhenItsScreensChange) {
    auto gl = OffscreenGLContext::create(64, 64);
    if (!gl) GTEST_SKIP() << "no offscreen GL context";
    {
        Engine engine;
        engine.addModule<Input>();
        UI& ui = engine.addModule<UI>();
        ui.setScreenSize(64, 64);
        GameObject& canvas = engine.createObject("Canvas");
        canvas.addComponent<Canvas>();
        GameObject& panel = engine.createObject("Panel", &canvas.transform());
        RectTransform& rect = panel.addComponent<RectTransform>();
        rect.sizeDelta = {20, 20};
        panel.addComponent<Image>();
        auto renderer = UiGLRenderer::create(ui);
        ASSERT_NE(renderer, nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, gl->framebuffer());

        const auto drawnAfterFrame = [&](bool force) {
            engine.frame();
            return renderer->renderOwnCanvas(force);
        };
        EXPECT_TRUE(drawnAfterFrame(false)) << "the first frame";
        EXPECT_FALSE(drawnAfterFrame(false)) << "the same screens";
        EXPECT_TRUE(drawnAfterFrame(true)) << "forced (a screenshot)";
        rect.anchoredPosition = {5, 0};
        EXPECT_TRUE(drawnAfterFrame(false)) << "a moved panel";
        panel.setActive(false);
        EXPECT_TRUE(drawnAfterFrame(false)) << "the panel gone: cleared";
        EXPECT_FALSE(drawnAfterFrame(false)) << "still nothing to draw";
        ui.setScreenSize(48, 64);
        panel.setActive(true);
        EXPECT_TRUE(drawnAfterFrame(false)) << "back, on a resized screen";
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

} // namespace
} // namespace eng
