// The run scenes, one per stage: the same run in each stage's road, scenery and light.
#include "content/dimensions.h"
#include "content/scenes/run_preparation.h"
#include "content/scenes/scenes.h"
#include "content/stages.h"
#include "content/templates/object_kit.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "game/bike/camera_handle.h"
#include "game/run/game_control.h"
#include "game/track/background_part.h"
#include "game/track/road_part.h"

namespace Quarnel::Skyvane::Content {

namespace {

// Segments already in place when the run starts, from behind the camera to the streaming
// horizon (the controller adds more while the newest one ends at z 200 or nearer).
constexpr float kFirstRoadZ = -kRoadLength;
constexpr int kRoadSegments = 6;           // -40 ... 200
constexpr float kFirstBackgroundZ = -20.0f;
constexpr int kBackgroundSegments = 6;     // -20 ... 220

} // namespace

void buildStageScene(const SceneContext& s, std::size_t stage) {
    eng::Engine& e = s.engine;
    const Templates& t = s.lib.templates;
    const StageLook& look = kStages[stage].look;
    applyStageLighting(e, look);

    // Loaded before the run opens, so the run reads the saved bike choice.
    placeDataLoader(s);

    // The run controller's start hook creates the bike, which the camera rig's start hook frames:
    // the controller comes first.
    auto& run = e.createObject("GameControl").addComponent<GameControl>();
    run.RoadPartPrefabs = {&t.roadParts[stage]};
    run.BackgroundPartPrefabs = {&t.backgroundParts[stage]};
    run.RoadObjectPrefabs = t.roadObjects();
    run.PickupPrefabs = t.pickups();
    run.ScoreTextPrefab = &t.scoreText;
    run.m_Contents = &s.contents;
    run.m_DataStorage = &s.data;

    eng::GameObject& rig = e.createObject("CameraRig");
    eng::GameObject& cameraObject = makeChild(e, rig, "MainCamera", eng::Vec3(0.0f, 1.2f, 0.0f));
    eng::Camera& camera = setUpCamera(cameraObject.addComponent<eng::Camera>(), look.night);
    // Score texts ride on the camera while they fade.
    cameraObject.transform().reserveChildren(32);
    rig.addComponent<CameraHandle>().MyCamera = &camera;

    run.LastRoadPart = placeSegments<RoadPart>(e, t.roadParts[stage], kFirstRoadZ, kRoadLength, kRoadSegments);
    run.LastBackgroundPart = placeSegments<BackgroundPart>(e, t.backgroundParts[stage], kFirstBackgroundZ,
                                                           kBackgroundLength, kBackgroundSegments);

    placeAudio(s);
    placeRunScreens(s, camera);
    prepareRun(e, s.lib, stage);
}

} // namespace Quarnel::Skyvane::Content
