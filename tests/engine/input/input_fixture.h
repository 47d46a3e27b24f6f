#pragma once
// The input tests' engine.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"

// An engine with only the input module, stepped one frame at a time.
class InputTest : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::Input& input = engine.addModule<eng::Input>();

    void step(int frames = 1) { engine.runFrames(frames); }
};
