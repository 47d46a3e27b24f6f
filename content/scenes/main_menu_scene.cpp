// "MainMenu": until the menu screens arrive, a title over the first bike on a rolling road, and
// a prompt that starts the selected stage.
#include "content/dimensions.h"
#include "content/palette.h"
#include "content/scenes/scenes.h"
#include "content/templates/object_kit.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "content/screens/ui_kit.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/contents.h"
#include "game/track/move_material.h"
#include "game/track/spin.h"
#include "game/ui/tap_to_ride.h"
#include "game/ui/ui_control.h"

namespace Quarnel::Skyvane::Content {

namespace {

using eng::Vec3;

// The road's texture repeats every 10 units: scrolling it reads as riding at 50 units a second.
constexpr eng::Vec2 kRoadScroll{0.0f, -5.0f};

// Road and city as scenery: meshes only, nothing that travels or needs a run.
void scenery(const SceneContext& s) {
    eng::Engine& e = s.engine;
    const Meshes& m = s.lib.meshes;
    const Looks& l = s.lib.looks;
    for (int i = 0; i < 5; ++i) {
        const float z = -kRoadLength + kRoadLength * static_cast<float>(i);
        eng::GameObject& road = e.createObject("MenuRoad");
        road.transform().setPosition(Vec3(0.0f, 0.0f, z));
        addMesh(road, m.road, l.stages[0].road);
        road.addComponent<MoveMaterial>().delta = kRoadScroll;
        addMesh(makeChild(e, road, "Rails"), m.roadRails, l.stages[0].rails);
        addMesh(makeChild(e, road, "Ribs"), m.roadRibs, l.painted);
        eng::GameObject& city = e.createObject("MenuCity");
        city.transform().setPosition(Vec3(0.0f, 0.0f, z));
        addMesh(city, m.background, l.stages[0].background);
        addMesh(makeChild(e, city, "Neon"), m.backgroundDecor[0], l.glowing);
    }
}

// The first bike of the catalogue, as a model: its wheels turn, nothing else moves.
void showcaseBike(const SceneContext& s) {
    eng::Engine& e = s.engine;
    const Meshes& m = s.lib.meshes;
    const Looks& l = s.lib.looks;
    eng::GameObject& bike = e.createObject("MenuBike");
    bike.transform().setPosition(Vec3(0.0f, -kRoadRadius + kBikeRideHeight, 4.5f));
    addMesh(bike, m.bikeShells[0], l.bikePaints[0]);
    addMesh(makeChild(e, bike, "Frame"), m.bikeFrame, l.painted);
    addMesh(makeChild(e, bike, "Lights"), m.bikeLights[0], l.glowing);
    addMesh(makeChild(e, bike, "Shadow", Vec3(0.0f, 0.02f - kBikeRideHeight, 0.0f)), m.shadow, l.shadow);
    for (float z : {0.68f, -0.66f}) {
        eng::GameObject& w = makeChild(e, bike, "Wheel", Vec3(0.0f, kWheelRadius - kBikeRideHeight, z));
        addMesh(w, m.wheel, l.painted);
        w.addComponent<Spin>().AngularVelocity = Vec3(720.0f, 0.0f, 0.0f);
    }
}

// Title, prompt and a ride button on the scene's one screen.
void titleScreen(const SceneContext& s, eng::Camera& camera) {
    eng::Engine& e = s.engine;
    eng::GameObject& root = e.createObject("UI");
    auto& registry = root.addComponent<UI::UIControl>();
    registry.m_EventCamera = &camera;
    registry.m_Contents = &s.contents;
    registry.m_DataStorage = &s.data;
    eng::GameObject& screen = makeScreen(e, root, "TitleUI", 0);
    registry.m_MainMenuUI = &screen;
    placeShops(s, registry, root);
    label(e, screen, "Title", "SKYVANE", {{0.5f, 1.0f}, {0.0f, -70.0f}, {900.0f, 120.0f}}, 110,
          eng::TextAnchor::MiddleCenter, Palette::kRailGlow);
    // A dark band keeps the prompt readable over the road's white lines.
    eng::GameObject& band = makeChild(e, screen, "PromptBand");
    place(band, {{0.5f, 0.0f}, {0.0f, 140.0f}, {760.0f, 64.0f}});
    band.addComponent<eng::Image>().color = eng::Color{0.02f, 0.03f, 0.08f, 0.6f};
    eng::Text& prompt = label(e, band, "Prompt", "PRESS RETURN OR TAP TO RIDE", {{0.5f, 0.5f}, {0.0f, 0.0f},
                              {760.0f, 64.0f}}, 34, eng::TextAnchor::MiddleCenter, Palette::kWhite);
    localize(prompt, "PRESS_TO_RIDE");
    auto& ride = screen.addComponent<UI::TapToRide>();
    ride.m_Prompt = &prompt;
    ride.m_Contents = &s.contents;
    ride.m_DataStorage = &s.data;
    localize(caption(button(e, screen, "BtnRide", "RIDE", {{0.5f, 0.0f}, {0.0f, 50.0f}, {240.0f, 76.0f}},
                            ENG_HANDLER(ride, UI::TapToRide, BtnRide))),
             "RIDE");
}

} // namespace

void buildMainMenuScene(const SceneContext& s) {
    eng::Engine& e = s.engine;
    applyNightLighting(e);
    placeDataLoader(s);

    eng::GameObject& cameraObject = e.createObject("MainCamera");
    cameraObject.transform().setPosition(Vec3(2.2f, -3.2f, -2.5f));
    cameraObject.transform().setRotation(eng::lookRotation(Vec3(-2.2f, -1.2f, 6.5f)));
    eng::Camera& camera = setUpCamera(cameraObject.addComponent<eng::Camera>());

    scenery(s);
    showcaseBike(s);
    placeAudio(s);
    titleScreen(s, camera);
}

} // namespace Quarnel::Skyvane::Content
