// Every screen at phone and desktop sizes: its buttons and texts stay on the screen and none
// covers another.
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/start_ui.h"
#include "game/ui/ui_control.h"
#include "ui_fixture.h"

using Quarnel::Skyvane::UI::StartUI;
using Quarnel::Skyvane::UI::UIControl;

namespace {

struct Size {
    int width, height;
};
// Upright phone, the same phone on its side, and a 16:9 desktop window.
constexpr Size kSizes[] = {{720, 1560}, {1560, 720}, {1280, 720}};

struct Widget {
    std::string name;
    eng::Rect rect;
};

// The walk starts at the parent, so a Button on the object itself does not count, and ends at the
// root, whose parent is null.
bool insideButton(const eng::GameObject& o) {
    for (const eng::Transform* t = o.transform().parent(); t; t = t->parent()) {
        if (t->gameObject().getComponent<eng::Button>()) return true;
    }
    return false;
}

// The buttons and the texts outside buttons, where the last layout put them.
void collect(eng::GameObject& o, std::vector<Widget>& out) {
    // An inactive object hides its whole subtree, so nothing below it is collected either.
    if (!o.activeInHierarchy()) return;
    const bool isButton = o.getComponent<eng::Button>() != nullptr;
    const auto* text = o.getComponent<eng::Text>();
    if ((isButton || (text && !text->text.empty() && !insideButton(o)))) {
        if (const auto* r = o.getComponent<eng::RectTransform>()) out.push_back({o.name(), r->screenRect()});
    }
    // Stops at a button: its label lies within its rectangle and would otherwise be reported as
    // covered by it.
    if (isButton) return;
    for (eng::Transform* c : o.transform().children()) collect(c->gameObject(), out);
}

// Rectangles must share more than half a unit on both axes, so touching edges and rounding do not
// count. With a ending at x = 100, b starting at 99.6 is clear of it (99.6 < 99.5 is false), while
// b starting at 99 overlaps.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
}

struct Layout : ui_test::ContentFixture {
    void check(eng::GameObject& screen, const Size& size) {
        std::vector<Widget> widgets;
        collect(screen, widgets);
        // A screen that collects nothing would pass every check below, so an empty list is a
        // failure. The ASSERT leaves only this function, and checkAll goes on to the next screen.
        ASSERT_FALSE(widgets.empty()) << screen.name();
        const std::string where = screen.name() + " at " + std::to_string(size.width) + "x" + std::to_string(size.height);
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            const eng::Rect& r = widgets[i].rect;
            // The same half unit is allowed past the edges: at width 720, a right edge at 720.4
            // passes and one at 721 fails.
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= size.width + 0.5f && r.yMax() <= size.height + 0.5f)
                << widgets[i].name << " leaves the screen in " << where;
            // Overlap is symmetric, so starting at i + 1 tests each pair once and never a widget
            // against itself.
            for (std::size_t j = i + 1; j < widgets.size(); ++j) {
                EXPECT_FALSE(overlap(r, widgets[j].rect)) << widgets[i].name << " covers " << widgets[j].name << " in " << where;
            }
        }
    }
    // Shows each screen alone, lays it out at every size and checks it.
    void checkAll(const std::string& scene, std::initializer_list<eng::Ref<eng::GameObject> UIControl::*> fields,
                  bool withQuestion) {
        // The scene is loaded afresh for each size, and the control and its screens are looked up
        // again after the load, so no pointer is carried over from the previous round.
        for (const Size& size : kSizes) {
            load(scene);
            engine->module<eng::Input>().setScreenSize(size.width, size.height);
            UIControl& ui = *UIControl::Current();
            std::vector<eng::GameObject*> screens;
            for (auto field : fields) screens.push_back((ui.*field).get());
            // The rating question is held by the start screen's component and not by UIControl, so
            // it cannot be passed as one of the fields.
            if (withQuestion) screens.push_back(ui.m_StartUI->getComponent<StartUI>()->RateQuestionUI.get());
            for (eng::GameObject* shown : screens) {
                ASSERT_NE(shown, nullptr);
                // Exactly one screen of the list is switched on at a time; the frames that follow
                // let it settle before it is measured.
                for (eng::GameObject* other : screens) other->setActive(other == shown);
                engine->runFrames(60); // built, placed by its layouts, its entrances over, laid out
                check(*shown, size);
            }
        }
    }
};

} // namespace

// The last argument adds the rating question as a seventh screen, shown alone like the others.
TEST_F(Layout, MenuScreensFitPortraitAndLandscape) {
    checkAll("MainMenu",
             {&UIControl::m_StartUI, &UIControl::m_LevelsUI, &UIControl::m_MainMenuUI, &UIControl::m_BikesUI,
              &UIControl::m_StagesUI, &UIControl::m_AddCoinUI},
             true);
}

TEST_F(Layout, RunScreensFitPortraitAndLandscape) {
    checkAll("Stage1", {&UIControl::m_InGameUI, &UIControl::m_LoseUI}, false);
}

// These screens are checked in the menu scene, without the rating question, which the menu test
// already covers.
TEST_F(Layout, ResultScreensFitPortraitAndLandscape) {
    checkAll(
        "MainMenu",
        {&UIControl::m_WinUI, &UIControl::m_RandomRewardUI, &UIControl::m_RewardUnlockUI, &UIControl::m_NoNetworkUI},
        false);
}
