/*
 * Checks that a UI registry hands its event camera to the canvases in its own subtree when it
 * starts, and that it can be reached through a static accessor until it is destroyed. Both tests
 * call build() first and then run frames by hand, since the start hook and the end of a destroyed
 * object take effect there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/runtime/headless.h"
#include "engine/ui/canvas.h"
#include "game/ui/ui_control.h"

using Quarnel::Skyvane::UI::UIControl;

namespace {

// The engine owns the objects behind these raw pointers, so they are valid only while it lives and
// the object has not been destroyed.
struct Registry : ::testing::Test {
    std::unique_ptr<eng::Engine> engine = eng::makeHeadlessEngine();
    eng::Camera* camera = nullptr;
    UIControl* registry = nullptr;
    std::vector<eng::Canvas*> inside;
    eng::Canvas* outside = nullptr;

    eng::GameObject& child(eng::GameObject& parent, const char* name) {
        return engine->createObject(name, &parent.transform());
    }

    // A registry whose canvases sit on itself, on a shown screen, on a hidden screen and below
    // a hidden screen's child; one more canvas lies outside it.
    void build() {
        eng::BuildScope scope(*engine);
        camera = &engine->createObject("Camera").addComponent<eng::Camera>();
        eng::GameObject& root = engine->createObject("UI");
        registry = &root.addComponent<UIControl>();
        // Set before the first frame, because the start hook passes on whatever camera is here
        // then.
        registry->m_EventCamera = camera;
        inside.push_back(&root.addComponent<eng::Canvas>());
        eng::GameObject& shown = child(root, "Shown");
        inside.push_back(&shown.addComponent<eng::Canvas>());
        eng::GameObject& hidden = child(root, "Hidden");
        inside.push_back(&hidden.addComponent<eng::Canvas>());
        inside.push_back(&child(child(hidden, "Panel"), "Deep").addComponent<eng::Canvas>());
        // Deep stays active itself but is inactive through its ancestor, so a search limited to
        // active objects would miss two canvases.
        hidden.setActive(false);
        outside = &engine->createObject("Elsewhere").addComponent<eng::Canvas>();
    }
};

} // namespace

TEST_F(Registry, StartHandsTheEventCameraToEveryCanvasBelowItHiddenOnesIncluded) {
    build();
    eng::LogCapture log;
    engine->frame();
    for (eng::Canvas* c : inside) EXPECT_EQ(c->eventCamera.get(), camera) << c->gameObject().name();
    EXPECT_EQ(outside->eventCamera.get(), nullptr);
    // The registry logs the number of canvases it found: 4, the size of inside. Counting the
    // outside one would give 5.
    std::size_t countLines = 0;
    for (const eng::LogLine& l : log.lines()) countLines += l.text == "4" ? 1 : 0;
    EXPECT_EQ(countLines, 1u);
}

TEST_F(Registry, PublishesItselfUntilDestroyed) {
    build();
    // No frame has run yet, so the registry must publish itself when it is created, not in its
    // start hook.
    EXPECT_EQ(UIControl::Current(), registry);
    engine->destroy(registry->gameObject());
    engine->frame();
    EXPECT_EQ(UIControl::Current(), nullptr);
}
