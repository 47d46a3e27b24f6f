// The menu scene, under two names: "StartMenu" opens on the start screen, "MainMenu" on the main
// menu. The selected bike stands on a road that rolls toward the viewer under a circling camera;
// the city around it is scenery.
#include "content/dimensions.h"
#include "content/scenes/scenes.h"
#include "content/templates/object_kit.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/menu/main_menu_camera.h"
#include "game/menu/main_menu_game_control.h"
#include "game/track/road_part.h"

namespace Quarnel::Skyvane::Content {

namespace {

using eng::Vec3;

// The menu stands in the first stage's city.
constexpr std::size_t kMenuStage = 0;

// From behind the camera's circle to the streaming horizon.
constexpr float kFirstRoadZ = -kRoadLength;
constexpr int kRoadSegments = 6;

// The city does not stream in the menu: a fixed stretch of it, far enough to meet the fog.
void city(const SceneContext& s) {
    for (int i = 0; i < 6; ++i) {
        eng::GameObject& o = s.engine.createObject("MenuCity");
        o.transform().setPosition(Vec3(0.0f, 0.0f, -kBackgroundLength + kBackgroundLength * static_cast<float>(i)));
        addMesh(o, s.lib.meshes.background, s.lib.looks.stages[kMenuStage].background);
        addMesh(makeChild(s.engine, o, "Neon"), s.lib.meshes.backgroundDecor[kMenuStage], s.lib.looks.glowing);
    }
}

} // namespace

void buildMenuScene(const SceneContext& s, MenuOpening opening) {
    eng::Engine& e = s.engine;
    applyNightLighting(e);
    placeDataLoader(s);

    // Its start hook creates the bike the camera circles.
    auto& control = e.createObject("MainMenuGameControl").addComponent<MainMenuGameControl>();
    const eng::ObjectTemplate& road = s.lib.templates.roadParts[kMenuStage];
    control.RoadPartPrefabs = {&road};
    control.m_Contents = &s.contents;
    control.m_DataStorage = &s.data;
    control.LastRoadPart = placeSegments<RoadPart>(e, road, kFirstRoadZ, kRoadLength, kRoadSegments);

    eng::GameObject& cameraObject = e.createObject("MainCamera");
    cameraObject.transform().setPosition(Vec3(0.0f, -3.0f, 4.0f));
    eng::Camera& camera = setUpCamera(cameraObject.addComponent<eng::Camera>());
    // The circling camera comes close to the bike: on a portrait screen the whole bike stays in view.
    camera.minHorizontalFov = 56.0f;
    cameraObject.addComponent<MainMenuCamera>();

    city(s);
    placeAudio(s);
    if (opening != MenuOpening::Icon) placeMenuScreens(s, camera, opening);
}

} // namespace Quarnel::Skyvane::Content
