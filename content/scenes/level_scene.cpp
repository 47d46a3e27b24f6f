// "LevelDesign_Varnel": the scene every level of the level select starts. A run like the stage's,
// under a dusk of its own: violet fog, a low amber light and a nearer horizon.
#include "content/palette.h"
#include "content/scenes/scenes.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"

namespace Quarnel::Skyvane::Content {

namespace {
constexpr eng::Color kDusk{0.16f, 0.05f, 0.20f, 1.0f};
} // namespace

void buildLevelScene(const SceneContext& s) {
    buildStageScene(s);
    if (eng::Render* render = s.engine.findModule<eng::Render>()) {
        eng::RenderSettings& r = render->settings();
        r.lightDirection = eng::Vec3(-0.5f, -0.6f, 0.6f);
        r.lightColor = eng::Color{1.0f, 0.72f, 0.45f, 1.0f};
        r.ambientColor = eng::Color{0.50f, 0.36f, 0.55f, 1.0f};
        r.fogColor = kDusk;
        r.fogStart = 45.0f;
        r.fogEnd = 150.0f;
    }
    if (eng::GameObject* cameraObject = s.engine.find("MainCamera")) {
        if (auto* camera = cameraObject->getComponent<eng::Camera>()) camera->clearColor = kDusk;
    }
}

} // namespace Quarnel::Skyvane::Content
