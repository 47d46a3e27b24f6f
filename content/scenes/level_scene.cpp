// "LevelDesign_Varnel": the scene every level of the level select starts. The first stage's run
// under a dusk of its own (violet fog, a low amber light, a nearer horizon); once the run is lost
// the result screens follow the lose screen.
#include "content/scenes/scenes.h"
#include "content/stages.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/ui/ui_control.h"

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
    eng::GameObject* root = s.engine.find("UI");
    UI::UIControl* registry = root ? root->getComponent<UI::UIControl>() : nullptr;
    if (!registry) {
        eng::logError("LevelDesign_Varnel: the run's screens have no registry for the result screens");
        return;
    }
    placeResultScreens(s, *registry, *root, true);
}

} // namespace Quarnel::Skyvane::Content
