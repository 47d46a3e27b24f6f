// "LevelDesign_Varnel": the scene every level of the level select starts. The first stage's run
// under a dusk of its own: violet fog, a low amber light and a nearer horizon. When the run is
// over, its report waits for "MainMenu" (content/screens/result_screens.cpp).
#include "content/scenes/scenes.h"
#include "content/stages.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "game/ui/level_outcome.h"

namespace Quarnel::Skyvane::Content {

namespace {

constexpr std::size_t kLevelStage = 0;

constexpr StageLook dusk() {
    StageLook look = kStages[kLevelStage].look;
    look.night = {0.16f, 0.05f, 0.20f, 1.0f};
    look.lightDirection = {-0.5f, -0.6f, 0.6f};
    look.lightColor = {1.0f, 0.72f, 0.45f, 1.0f};
    look.ambientColor = {0.50f, 0.36f, 0.55f, 1.0f};
    look.fogStart = 45.0f;
    look.fogEnd = 150.0f;
    return look;
}

constexpr StageLook kDusk = dusk();

} // namespace

void buildLevelScene(const SceneContext& s) {
    buildStageScene(s, kLevelStage);
    applyStageLighting(s.engine, kDusk);
    if (eng::GameObject* cameraObject = s.engine.find("MainCamera")) {
        if (auto* camera = cameraObject->getComponent<eng::Camera>()) camera->clearColor = kDusk.night;
    }
    // A lost run ends on the lose screen; its report waits for the main menu.
    s.engine.createObject("LevelOutcomeRecorder").addComponent<UI::LevelOutcomeRecorder>();
}

} // namespace Quarnel::Skyvane::Content
