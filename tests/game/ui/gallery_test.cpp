// The gallery scene builds cleanly and its buttons drive the widgets they name.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/particle_burst.h"
#include "engine/ui/ui.h"
#include "game/ui/progress_bar.h"
#include "game/ui/scroll_points.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using Gallery = ContentFixture;

// Loads the gallery, lets its animations run, then presses three buttons and reads the result from
// the widgets they control.
TEST_F(Gallery, ShowsEveryWidgetAndItsButtonsWork) {
    eng::LogCapture log;
    load("UIGallery");
    // Ninety frames are 1.5 seconds, which the timer text below shows as one second and a fraction
    // starting with 5.
    engine->runFrames(90);
    EXPECT_EQ(errorCount(log), 0u) << errorsOf(log);
    const eng::UI& ui = engine->module<eng::UI>();
    for (const char* text : {"SlideIn", "Grow", "Spin", "Pulse", "RawImage in a GridLayout", "Immediate-mode helpers"}) {
        EXPECT_NE(ui.findText(text), nullptr) << text;
    }
    EXPECT_NE(ui.findText("Time 00 : 01 : 5"), nullptr); // about 1.5 s in

    auto* dots = engine->find("ScrollPoints")->getComponent<ScrollPoints>();
    auto* bar = engine->find("ProgressBar")->getComponent<ProgressBar>();
    auto* burst = engine->find("Burst")->getComponent<eng::ParticleBurst>();
    // Buttons are picked by the handler they are bound to, so changing a caption does not matter,
    // but renaming a handler leaves its widget untouched and fails below.
    for (const auto& b : ui.laidOutButtons()) {
        if (b.button->handlerName() == "GalleryControl.BtnNextDot") b.button->click();
        if (b.button->handlerName() == "GalleryControl.BtnFill") b.button->click();
        if (b.button->handlerName() == "GalleryControl.BtnBurst") b.button->click();
    }
    // One press moves the selection from the first dot, index 0, to the second.
    EXPECT_EQ(dots->CurrentPoint, 1);
    EXPECT_FLOAT_EQ(bar->Amount, 1.0f);
    EXPECT_GT(burst->particleCount(), 0);
}

} // namespace
} // namespace ui_test
