// Touch steering in a real run, next to the in-run buttons.
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"
#include "game/bike/bike.h"
#include "game/ui/in_game_ui.h"
#include "run_fixture.h"

namespace {

using Quarnel::Skyvane::UI::InGameUI;

// The Below spots keep the button's x but sit at half the screen height, so the finger is in the
// same half of the screen yet clear of the button.
enum class Spot { OnSkip, OnMenu, BelowSkip, BelowMenu };

struct Hold {
    int finger;
    Spot spot;
    bool slideToMiddle; // moves to the middle of its half after it began
};

struct ButtonSteerCase {
    const char* name;
    std::vector<Hold> holds;
    float expectedSign; // of the bike's sideways velocity; 0: it does not move
};

class ButtonSteerTest : public RunFixture, public ::testing::WithParamInterface<ButtonSteerCase> {};

TEST_P(ButtonSteerTest, AFingerThatBeganOnAButtonDoesNotSteer) {
    const ButtonSteerCase& c = GetParam();
    GameControl::HoldLife = true;
    runUntil(GameStates::Game, 400);
    ASSERT_EQ(run().GameState, GameStates::Game);
    engine->frame(); // the in-run buttons are laid out
    eng::Input& input = engine->module<eng::Input>();
    input.setPath(eng::InputPath::Touch);
    const eng::UI& ui = engine->module<eng::UI>();
    auto* hud = Quarnel::Skyvane::UI::UIControl::Current()->m_InGameUI->getComponent<InGameUI>();
    ASSERT_NE(hud, nullptr);
    auto rectOf = [&](const eng::Button* b) {
        for (const auto& r : ui.laidOutButtons()) {
            if (r.button.get() == b) return r.rect;
        }
        // A fatal assertion needs a function returning void, so this lambda records the failure
        // and hands back an empty rectangle.
        ADD_FAILURE() << "not laid out";
        return eng::Rect{};
    };
    const eng::Rect skip = rectOf(hud->m_Skip);
    const eng::Rect menu = rectOf(hud->m_Back);
    const float half = static_cast<float>(input.screenWidth()) * 0.5f;
    // The expected signs rest on this layout: SKIP lies wholly in the right half, which steers
    // towards +x, and MENU wholly in the left, towards -x.
    ASSERT_GT(skip.x, half);
    ASSERT_LT(menu.xMax(), half);
    const float middleY = static_cast<float>(input.screenHeight()) * 0.5f;
    auto at = [&](Spot s) -> eng::Vec2 {
        switch (s) {
        case Spot::OnSkip: return skip.center();
        case Spot::OnMenu: return menu.center();
        case Spot::BelowSkip: return {skip.center().x, middleY};
        case Spot::BelowMenu: return {menu.center().x, middleY};
        }
        return {};
    };
    for (const Hold& h : c.holds) {
        if (h.spot == Spot::BelowSkip || h.spot == Spot::BelowMenu) {
            ASSERT_EQ(ui.buttonAt(at(h.spot)), nullptr) << c.name;
        }
        input.queueTouch(h.finger, at(h.spot), eng::TouchPhase::Began);
    }
    // This frame takes in the Began touches, so a slide queued below starts from a finger already
    // down on its button.
    engine->frame();
    for (const Hold& h : c.holds) {
        const eng::Vec2 p = at(h.spot);
        if (h.slideToMiddle) input.queueTouch(h.finger, {p.x, middleY}, eng::TouchPhase::Moved);
    }
    const Bike& bike = *Bike::CurrentPlayerBike;
    const float x0 = bike.transform().position().x;
    // No Ended touch is queued, so the fingers stay down for these 30 frames.
    engine->runFrames(30);
    const float vx = bike.velocity().x;
    const float dx = bike.transform().position().x - x0;
    if (c.expectedSign == 0.0f) {
        // Compared exactly, without a tolerance: even a trace of steering fails.
        EXPECT_EQ(vx, 0.0f) << c.name;
        EXPECT_EQ(dx, 0.0f) << c.name;
    } else {
        // Multiplying by the sign lets one check serve both directions: with -1, a velocity of -3
        // becomes 3 and passes, while +3 becomes -3 and fails.
        EXPECT_GT(c.expectedSign * vx, 1.0f) << c.name;
        EXPECT_GT(c.expectedSign * dx, 0.1f) << c.name;
    }
    EXPECT_EQ(engine->activeScene(), "Stage1") << c.name << ": a held button does not click";
}

// The last case holds fingers in opposite halves, and only the one below SKIP may count. Test
// names allow just letters, digits and underscores, so the cases are named by index, case0 to
// case5, and the readable name goes into the failure messages.
INSTANTIATE_TEST_SUITE_P(
    Run, ButtonSteerTest,
    ::testing::Values(ButtonSteerCase{"hold on SKIP", {{0, Spot::OnSkip, false}}, 0.0f},
                      ButtonSteerCase{"hold on MENU", {{0, Spot::OnMenu, false}}, 0.0f},
                      ButtonSteerCase{"begun on SKIP, slid into its half", {{0, Spot::OnSkip, true}}, 0.0f},
                      ButtonSteerCase{"hold below SKIP", {{0, Spot::BelowSkip, false}}, 1.0f},
                      ButtonSteerCase{"hold below MENU", {{0, Spot::BelowMenu, false}}, -1.0f},
                      ButtonSteerCase{"thumb below SKIP while MENU is held",
                                      {{0, Spot::OnMenu, false}, {1, Spot::BelowSkip, false}},
                                      1.0f}),
    [](const ::testing::TestParamInfo<ButtonSteerCase>& tp) { return "case" + std::to_string(tp.index); });

} // namespace
