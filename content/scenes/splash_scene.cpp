// "Splash": the title fades in over the night sky, three bursts of sparks go off behind it, and
// the scene hands over to the start menu on its own.
#include "content/content.h"
#include "content/palette.h"
#include "content/scenes/scenes.h"
#include "content/screens/ui_kit.h"
#include "content/templates/particle_kit.h"
#include "content/templates/object_kit.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "game/menu/splash_animation_base.h"
#include "game/menu/splash_screen_control.h"

namespace Quarnel::Skyvane::Content {

namespace {

using eng::Vec3;
using namespace Palette;

// Seconds into the clip. By then the title, which takes 0.6, has almost finished fading in.
constexpr float kBurstTime = 0.5f;
// Leaves time for what comes before: the maker's line is done at 0.4 + 0.5 = 0.9, and sparks
// started at 0.5 live 1.4 at most, so they are gone by 1.9. Longer tweens or lifetimes need a
// later time here.
constexpr float kHandOverTime = 2.6f;

// Hangs a spark burst under `parent` at `at`; the three bursts differ only in name, place and
// colour. It stays silent until something starts it.
eng::ParticleSystem& burst(const SceneContext& s, eng::GameObject& parent, const char* name, Vec3 at,
                           eng::Color color) {
    eng::GameObject& o = makeChild(s.engine, parent, name, at);
    auto& p = addBurst(o,
                       {.color = color, .count = 90, .lifetime = {0.8f, 1.4f}, .speed = {4.0f, 9.0f},
                        .size = {0.15f, 0.35f}, .radius = 0.3f, .gravity = Vec3(0.0f, -3.0f, 0.0f),
                        .stretch = 0.05f, .drag = 0.8f, .playOnAwake = false}, // the animation starts them
                       s.lib.looks.sparks);
    return p;
}

} // namespace

void buildSplashScene(const SceneContext& s) {
    eng::Engine& e = s.engine;
    // The first scene the game opens loads the saved progress before anything reads it.
    placeDataLoader(s);
    eng::GameObject& cameraObject = e.createObject("MainCamera");
    setUpCamera(cameraObject.addComponent<eng::Camera>());

    eng::GameObject& splash = e.createObject("Splash");
    // Shares its object with the SplashScreenControl and the Animator below, whose clip events
    // name their messages as plain text. Renaming a handler means changing that text too.
    auto& bursts = splash.addComponent<SplashAnimationBase>();
    bursts.m_Particle1 = &burst(s, splash, "Burst1", Vec3(-4.0f, 1.5f, 14.0f), kRailGlow);
    bursts.m_Particle2 = &burst(s, splash, "Burst2", Vec3(4.0f, 2.0f, 15.0f), kNeonPink);
    bursts.m_Particle3 = &burst(s, splash, "Burst3", Vec3(0.0f, -1.0f, 12.0f), kGold);
    splash.addComponent<SplashScreenControl>().m_NextSceneName = kStartMenuScene;

    // The tweens find the labels by path, such as "SplashUI/Title", so the names given here and in
    // the clip have to stay the same.
    eng::GameObject& screen = makeScreen(e, splash, UI::screenRow("SplashUI"));
    label(e, screen, "Title", "SKYVANE", {{0.5f, 0.5f}, {0.0f, 40.0f}, {640.0f, 130.0f}}, 120,
          eng::TextAnchor::MiddleCenter, kRailGlow);
    label(e, screen, "Maker", "QUARNEL", {{0.5f, 0.5f}, {0.0f, -60.0f}, {640.0f, 50.0f}}, 36,
          eng::TextAnchor::MiddleCenter, kWhite);

    auto& animation = splash.addComponent<eng::Animator>();
    // Title and maker overlap in time: the second begins at 0.4, while the first runs until 0.6.
    animation.clips.push_back({
        .name = "Splash",
        .tweens = {eng::Tween::fade(0.0f, 1.0f, 0.6f, "SplashUI/Title"),
                   eng::Tween::scale(Vec3(0.8f), Vec3(1.0f), 0.6f, "SplashUI/Title"),
                   eng::Tween{.property = eng::TweenProperty::Alpha, .from = Vec3(0.0f), .to = Vec3(1.0f),
                              .delay = 0.4f, .duration = 0.5f, .target = "SplashUI/Maker"}},
        .events = {{.time = kBurstTime, .message = "StartParticle_1"},
                   {.time = kHandOverTime, .message = "LoadNextScene"}},
    });
    // Must match the clip's `name` above, since the opening clip is chosen by that text.
    animation.entryClip = "Splash";
}

} // namespace Quarnel::Skyvane::Content
