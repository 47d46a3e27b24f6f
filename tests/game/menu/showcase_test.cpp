// The menu scene's showcase and the splash, in the real scenes on the headless engine.
#include <gtest/gtest.h>

#include <memory>

#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/runtime/headless.h"
#include "game/bike/bike.h"
#include "game/data/contents.h"
#include "game/data/data_storage.h"
#include "game/menu/bike_model.h"
#include "game/menu/main_menu_camera.h"
#include "game/menu/main_menu_game_control.h"
#include "game/menu/splash_animation_base.h"
#include "game/menu/splash_screen_control.h"
#include "game/track/road_part.h"

using Quarnel::Skyvane::DataAssets::Contents;
using Quarnel::Skyvane::DataAssets::DataStorage;

namespace {

// Loads the game's registered scenes into a headless engine. The engine member is initialized
// before the constructor body runs, so the content can be registered there. Log echo is a global
// setting, which is why the destructor turns it back on for later tests.
struct Showcase : ::testing::Test {
    std::unique_ptr<eng::Engine> engine = eng::makeHeadlessEngine();
    Showcase() {
        eng::logSetEcho(false);
        registerContent(*engine);
    }
    ~Showcase() override { eng::logSetEcho(true); }
    DataStorage& data() const { return engine->assets().get<DataStorage>(); }
    Contents& contents() const { return engine->assets().get<Contents>(); }
    // The cast is unchecked, so call this only after MainMenu has been loaded and its control is
    // the current one.
    MainMenuGameControl& control() const { return static_cast<MainMenuGameControl&>(*GameControl::CurrentGameCotntrol); }
    int roadParts() const {
        int n = 0;
        // Destroyed objects can still be in the list, so they are left out. The && binds tighter
        // than ?:, so each live road part adds one.
        for (const auto& o : engine->objects()) n += !o->destroyed() && o->getComponent<RoadPart>() ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(Showcase, TheCameraStartsInFrontOfTheBikeLookingDownAtIt) {
    engine->loadScene("MainMenu");
    engine->frame();
    ASSERT_NE(Bike::CurrentPlayerBike, nullptr);
    ASSERT_NE(MainMenuCamera::CurrentCamera, nullptr);
    const eng::Vec3 b = Bike::CurrentPlayerBike->transform().position();
    const eng::Transform& cam = MainMenuCamera::CurrentCamera->transform();
    // The camera should stand 2 above the bike and 4 along z from it.
    EXPECT_NEAR(glm::distance(cam.position(), b + eng::Vec3(0.0f, 2.0f, 4.0f)), 0.0f, 0.05f);
    const eng::Vec3 toBike = glm::normalize(b - cam.position());
    // A dot product above 0.9999 between unit vectors allows an error of about 0.8 degrees.
    EXPECT_GT(glm::dot(cam.forward(), toBike), 0.9999f);
    EXPECT_LT(cam.forward().y, 0.0f);
    EXPECT_FALSE(MainMenuCamera::CurrentCamera->SideView);
    // Eight seconds on it still looks at the bike, a third of the way round.
    engine->runFrames(480);
    const eng::Vec3 later = glm::normalize(Bike::CurrentPlayerBike->transform().position() - cam.position());
    EXPECT_GT(glm::dot(cam.forward(), later), 0.9999f);
    // 15 degrees a second over 481 frames at 60 a second, the first frame included, gives 120.25
    // degrees.
    EXPECT_NEAR(MainMenuCamera::CurrentCamera->angle, 15.0f * 481.0f / 60.0f, 0.1f);
}

TEST_F(Showcase, TheShownBikeIsTheSelectedOneStandingInTheMenuState) {
    engine->loadScene("MainMenu");
    engine->frame();
    // The scene loads the player data: the choice is the saved one.
    for (int selected = 0; selected < static_cast<int>(contents().m_PlayerBikes.size()); ++selected) {
        data().Bikenum = selected;
        data().m_BikeUnlocked[static_cast<std::size_t>(selected)] = true; // only an owned bike can be chosen
        // Saving has to come before the reload: the scene reads the stored data, which would
        // otherwise bring back the earlier choice.
        data().SaveData();
        engine->loadScene("MainMenu");
        engine->runFrames(2);
        ASSERT_NE(Bike::CurrentPlayerBike, nullptr);
        EXPECT_EQ(Bike::CurrentPlayerBike->gameObject().name(),
                  contents().m_PlayerBikes[static_cast<std::size_t>(selected)].m_Prefab->name);
        EXPECT_EQ(control().GameState, GameStates::MainMenu);
        EXPECT_FLOAT_EQ(control().GameSpeed, 50.0f);
        EXPECT_EQ(control().Life, 3);
        EXPECT_NEAR(Bike::CurrentPlayerBike->transform().position().y, -5.0f, 0.5f);
    }
}

TEST_F(Showcase, TheRoadRollsOnAndNoSegmentIsAddedWhileTheNewestEndsPastTwoHundred) {
    engine->loadScene("MainMenu");
    engine->frame();
    // Once the road has rolled on, this pointer serves only for comparing identity; the segment
    // may be gone by then, so it must not be dereferenced.
    RoadPart* last = control().LastRoadPart.get();
    ASSERT_NE(last, nullptr);
    // The condition for the next check: while the newest segment ends past 200, a frame must add
    // nothing.
    ASSERT_GT(last->EndPoint->position().z, 200.0f);
    const int before = roadParts();
    engine->frame();
    EXPECT_EQ(roadParts(), before);
    EXPECT_EQ(control().LastRoadPart.get(), last);
    // A minute on the road still reaches the horizon, one segment at a time, and never further.
    for (int i = 0; i < 3600; ++i) {
        // 3600 frames make a minute. A segment is added only once the newest no longer ends past
        // 200, so no newest segment may lie beyond that, give or take rounding.
        engine->frame();
        const RoadPart* newest = control().LastRoadPart.get();
        ASSERT_NE(newest, nullptr);
        ASSERT_LE(newest->transform().position().z, 200.0f + 1e-3f) << "frame " << i;
    }
    EXPECT_NE(control().LastRoadPart.get(), last);
    EXPECT_GT(control().LastRoadPart->EndPoint->position().z, 150.0f);
    // Segments left behind are removed as new ones come, so after a minute there is at most one
    // more than at the start.
    EXPECT_LE(roadParts(), before + 1);
}

TEST_F(Showcase, TheSplashBurstsThenHandsOverOnItsOwn) {
    eng::LogCapture log;
    engine->loadScene("Splash");
    engine->frame();
    // The first scene loads the saved progress: the unlock lists exist from its first frame.
    EXPECT_NE(engine->find("DataStorageLoader"), nullptr);
    EXPECT_EQ(data().m_BikeUnlocked.size(), 4u);
    eng::GameObject* splash = engine->find("Splash");
    ASSERT_NE(splash, nullptr);
    auto* bursts = splash->getComponent<SplashAnimationBase>();
    ASSERT_NE(bursts, nullptr);
    for (eng::ParticleSystem* p : {bursts->m_Particle1, bursts->m_Particle2, bursts->m_Particle3}) {
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->isPlaying());
    }
    // Two thirds of a second at 60 frames a second: long enough for the three bursts to be
    // playing, too short for the scene to change.
    engine->runFrames(40);
    for (eng::ParticleSystem* p : {bursts->m_Particle1, bursts->m_Particle2, bursts->m_Particle3}) {
        EXPECT_TRUE(p->isPlaying());
    }
    EXPECT_EQ(engine->activeScene(), "Splash");
    // Copied before the frames run, because the splash object does not outlast its scene.
    const std::string next = splash->getComponent<SplashScreenControl>()->m_NextSceneName;
    engine->runFrames(200);
    EXPECT_EQ(engine->activeScene(), next);
    EXPECT_EQ(next, "StartMenu");
    // Covers the whole run, the scene change included. Lower log levels are allowed.
    for (const eng::LogLine& l : log.lines()) EXPECT_NE(l.level, eng::LogLevel::Error) << l.text;
}

// Needs no game content: a bare engine with two paints and one body part. The valid indexes are
// therefore 0 and 1 for paint and 0 for parts.
TEST(BikeModel, SwitchesPaintAndPartsAndIgnoresIndexesOutsideItsLists) {
    eng::logSetEcho(false);
    auto engine = eng::makeHeadlessEngine();
    eng::GameObject& o = engine->createObject("Model");
    // A particle system has a material to set, so it can stand as the model's main renderer.
    auto& renderer = o.addComponent<eng::ParticleSystem>();
    eng::GameObject& part = engine->createObject("Fairing", &o.transform());
    auto& model = o.addComponent<BikeModel>();
    model.MainRenderer = &renderer;
    model.BikeMats = {std::make_shared<eng::Material>(), std::make_shared<eng::Material>()};
    model.BodyParts = {&part.transform()};
    // Gives the model a frame to register itself as the current one.
    engine->frame();
    EXPECT_EQ(BikeModel::CurrentBikeModel, &model);
    model.SetMaterial(1);
    EXPECT_EQ(renderer.material(), model.BikeMats[1]);
    eng::LogCapture log;
    // Each index equals its list's size, the first value out of range: 2 for the paints and 1 for
    // the parts. Each call logs one line and changes nothing, so the paint set before stays.
    model.SetMaterial(2);
    model.SetBodyPartActive(1, false);
    EXPECT_EQ(renderer.material(), model.BikeMats[1]);
    EXPECT_EQ(log.lines().size(), 2u);
    model.SetBodyPartActive(0, false);
    EXPECT_FALSE(part.activeSelf());
    model.SetBodyPartActive(0, true);
    EXPECT_TRUE(part.activeSelf());
    eng::logSetEcho(true);
}
