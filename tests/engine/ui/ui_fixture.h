#pragma once
// The UI tests' engine and canvas.
#include <gtest/gtest.h>

#include <imgui.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/runtime/headless.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

// A headless engine with the UI module and one canvas at 1280 x 720.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = eng::makeHeadlessEngine();
        ui = engine->findModule<eng::UI>();
        // Added only when the headless engine did not bring a UI module with it.
        if (!ui) ui = &engine->addModule<eng::UI>();
        canvasObject = &engine->createObject("Canvas");
        canvas = &canvasObject->addComponent<eng::Canvas>();
    }

    eng::Input& input() { return engine->module<eng::Input>(); }

    // A widget under `parent` (the canvas when null).
    eng::RectTransform& widget(const char* name, eng::GameObject* parent = nullptr) {
        eng::GameObject& o = engine->createObject(name, &(parent ? parent : canvasObject)->transform());
        return o.addComponent<eng::RectTransform>();
    }

    // Owns everything the raw pointers below refer to, so they are valid only while it lives.
    std::unique_ptr<eng::Engine> engine;
    eng::UI* ui = nullptr;
    eng::GameObject* canvasObject = nullptr;
    eng::Canvas* canvas = nullptr;
};
