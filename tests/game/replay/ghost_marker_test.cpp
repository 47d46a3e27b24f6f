// The ghost's marker: where the camera does not show the best run's bike, a chip at the screen's
// edge points its way, in portrait and landscape; where it shows, no chip.
#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/ghost_marker.h"
#include "game/ui/pause_ui.h"
#include "replay_fixture.h"

using Quarnel::Skyvane::Replay::ReplayDirector;
using Quarnel::Skyvane::UI::edgePlace;
using Quarnel::Skyvane::UI::GhostMarker;
using Side = GhostMarker::Side;

namespace {

TEST(GhostMarkerPlace, APointOutOfViewGoesToTheEdgeOnTheLineFromTheCentre) {
    const eng::Vec2 screen(720.0f, 1560.0f);
    const eng::Vec2 lo(100.0f, 300.0f), hi(620.0f, 1460.0f); // the box the chip's centre keeps to
    struct Case {
        eng::Vec2 p;
        bool inFront;
        bool placed;
        Side side;
        eng::Vec2 at;
    } cases[] = {
        {{360.0f, 780.0f}, true, false, Side::Right, {}}, // in view
        {{700.0f, 100.0f}, true, false, Side::Right, {}}, // in view, though in the keys' band
        {{1080.0f, 780.0f}, true, true, Side::Right, {620.0f, 880.0f}},
        {{-360.0f, 780.0f}, true, true, Side::Left, {100.0f, 880.0f}},
        {{360.0f, 3000.0f}, true, true, Side::Bottom, {360.0f, 1460.0f}},
        {{360.0f, -3000.0f}, true, true, Side::Top, {360.0f, 300.0f}},
        // Behind the camera the projection is mirrored: seen "left", it is to the right.
        {{100.0f, 780.0f}, false, true, Side::Right, {620.0f, 880.0f}},
    };
    for (const Case& c : cases) {
        eng::Vec2 at(0.0f);
        Side side = Side::Count;
        ASSERT_EQ(edgePlace(c.p, c.inFront, screen, lo, hi, at, side), c.placed) << c.p.x << "," << c.p.y;
        if (!c.placed) continue;
        EXPECT_EQ(side, c.side) << c.p.x << "," << c.p.y;
        // On the line from the box's centre (360, 880) toward the point (mirrored when behind).
        EXPECT_NEAR(at.x, c.at.x, 0.5f) << c.p.x << "," << c.p.y;
        EXPECT_NEAR(at.y, c.at.y, 0.5f) << c.p.x << "," << c.p.y;
    }
}

struct Marker : ReplayFixture {
    std::string best;

    // A best run of Stage1, recorded on this screen size.
    void keepABest(int width, int height) {
        start({}, width, height);
        loseARun();
        best = store->getString(ReplayDirector::bestKey("Stage1"));
        ASSERT_FALSE(best.empty());
    }
    GhostMarker& marker() const { return *engine->find("GhostMarkerUI")->getComponent<GhostMarker>(); }
};

// The bike left alone keeps to the floor while the best run's bike steered all over the tube.
TEST_F(Marker, AChipAtTheEdgePointsToTheGhostWheneverTheCameraDoesNotShowIt) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{720, 1560}, Size{1560, 720}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        keepABest(size.width, size.height);
        const int bestScore = director->lastRun()->score;
        start({{ReplayDirector::bestKey("Stage1"), best}}, size.width, size.height);
        GameControl::HoldLife = true;
        engine->loadScene("Stage1");
        const eng::Vec2 screen(static_cast<float>(size.width), static_cast<float>(size.height));
        int unseen = 0, seen = 0;
        for (int frame = 1; frame < 1100; ++frame) {
            engine->frame();
            const GameControl* run = GameControl::CurrentGameCotntrol;
            const std::optional<eng::Vec3> ghost = director->ghostPosition();
            if (!ghost || run->GameState != GameStates::Game) continue;
            const eng::Camera* camera = eng::Camera::main(*engine);
            ASSERT_NE(camera, nullptr);
            const eng::Vec3 p = camera->worldToScreenPoint(*ghost, screen);
            const bool inView =
                p.z > camera->nearClip && p.x >= 0.0f && p.x <= screen.x && p.y >= 0.0f && p.y <= screen.y;
            // The chip is placed in the frame's late hooks, after the camera has framed the bike.
            ASSERT_EQ(marker().shown(), !inView) << "frame " << frame << " ghost at " << p.x << "," << p.y;
            if (inView) {
                ++seen;
                continue;
            }
            ++unseen;
            const eng::Rect& chip = marker().Chip->screenRect();
            // Whole on the screen, clear of the top row of keys, and on the ghost's side of it.
            EXPECT_GE(chip.x, 0.0f);
            EXPECT_LE(chip.x + chip.width, screen.x);
            EXPECT_LE(chip.y + chip.height, screen.y);
            const eng::Vec2 centre(chip.x + chip.width * 0.5f, chip.y + chip.height * 0.5f);
            const eng::Vec2 toward = (p.z > 0.0f ? 1.0f : -1.0f) * (eng::Vec2(p.x, p.y) - screen * 0.5f);
            EXPECT_GT(glm::dot(centre - screen * 0.5f, toward), 0.0f) << "frame " << frame;
            const bool atAnEdge = chip.x < 0.05f * screen.x || chip.x + chip.width > 0.95f * screen.x ||
                                  chip.y + chip.height > 0.95f * screen.y || chip.y < 0.3f * screen.y;
            EXPECT_TRUE(atAnEdge) << "frame " << frame;
            EXPECT_EQ(marker().Gap->text, std::to_string(data().Score - bestScore));
        }
        GameControl::HoldLife = false;
        if (size.width < size.height) {
            EXPECT_GT(unseen, 100) << "a portrait camera soon loses the ghost";
        }
        EXPECT_GT(unseen + seen, 500);
    }
}

// Without a ghost, no chip; and a pause stands the ghost still with the run, so after RESUME it
// is where it would have been without the pause.
TEST_F(Marker, NoGhostNoChipAndAPauseStandsTheGhostStillWithTheRun) {
    start({}, 720, 1560);
    engine->loadScene("Stage1");
    engine->runFrames(400);
    EXPECT_FALSE(marker().shown());

    keepABest(720, 1560);
    const auto ghostAt = [&](bool pause) {
        start({{ReplayDirector::bestKey("Stage1"), best}}, 720, 1560);
        engine->loadScene("Stage1");
        engine->runFrames(300);
        if (pause) {
            auto& input = engine->module<eng::Input>();
            input.queueKey(eng::Key::Escape, true);
            engine->frame();
            input.queueKey(eng::Key::Escape, false);
            engine->runFrames(200);
            EXPECT_TRUE(Quarnel::Skyvane::UI::PauseUI::Paused());
            EXPECT_TRUE(ui_test::tapButton(*engine, "PauseUI.Btn_Resume"));
            engine->runFrames(299); // of the 300 straight ones, the pause's press counted one
        } else {
            engine->runFrames(300);
        }
        const std::optional<eng::Vec3> g = director->ghostPosition();
        return g ? *g : eng::Vec3(-99.0f);
    };
    const eng::Vec3 straight = ghostAt(false);
    ASSERT_NE(straight.x, -99.0f);
    const eng::Vec3 paused = ghostAt(true);
    EXPECT_EQ(paused, straight);
}

} // namespace
