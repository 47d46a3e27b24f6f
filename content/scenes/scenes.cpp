/*
 * Connects scene names to their builders and holds the setup steps that several builders share.
 * Registration only stores small functions; the shared assets are looked up when a scene is
 * opened, bundled into a SceneContext and handed to the builder. The helpers for data, audio,
 * light and camera then work from that context or from the engine.
 */
#include "content/scenes/scenes.h"

#include "content/content.h"
#include "content/palette.h"
#include "content/stages.h"
#include "content/templates/object_kit.h"
#include "engine/audio/source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "game/audio/music_player.h"
#include "game/audio/sound_gallery.h"
#include "game/data/contents.h"
#include "game/data/data_storage.h"
#include "game/data/data_storage_loader.h"

namespace Quarnel::Skyvane::Content {

namespace {

// Runs a scene builder with the engine's shared assets; they exist from registerContent on.
template <class Build>
void withContext(eng::Engine& e, const Build& build) {
    const Library* lib = findLibrary(e);
    auto* contents = e.assets().find<DataAssets::Contents>();
    auto* data = e.assets().find<DataAssets::DataStorage>();
    // All or nothing: the context holds references, which cannot be empty, so a single missing
    // asset leaves the scene unbuilt with a line in the log.
    if (!lib || !contents || !data) {
        eng::logError("scene build: the content's shared assets are missing");
        return;
    }
    // The context is a temporary that ends with this call. Builders may keep the address of an
    // asset it refers to, as placeDataLoader does, but not of the context itself.
    build(SceneContext{e, *lib, *contents, *data});
}

} // namespace

void registerScenes(eng::Engine& engine) {
    engine.scenes().add(kSplashScene, [](eng::Engine& e) { withContext(e, &buildSplashScene); });
    engine.scenes().add(kStartMenuScene, [](eng::Engine& e) {
        withContext(e, [](const SceneContext& s) { buildMenuScene(s, MenuOpening::StartScreen); });
    });
    engine.scenes().add(kMainMenuScene, [](eng::Engine& e) {
        withContext(e, [](const SceneContext& s) { buildMenuScene(s, MenuOpening::MainMenu); });
    });
    // One run scene per stage, by the name the catalogue gives it.
    for (std::size_t i = 0; i < kStages.size(); ++i) {
        // `i` is captured by value because the loop is long over when the scene opens.
        engine.scenes().add(kStages[i].sceneName, [i](eng::Engine& e) {
            withContext(e, [i](const SceneContext& s) { buildStageScene(s, i); });
        });
    }
    engine.scenes().add(kLevelScene, [](eng::Engine& e) { withContext(e, &buildLevelScene); });
    engine.scenes().add(kRewardsScene, [](eng::Engine& e) { withContext(e, &buildRewardsScene); });
    engine.scenes().add(kIconScene, [](eng::Engine& e) {
        withContext(e, [](const SceneContext& s) { buildMenuScene(s, MenuOpening::Icon); });
    });
    engine.scenes().add(kGalleryScene, [](eng::Engine& e) { withContext(e, &buildGalleryScene); });
}

void placeDataLoader(const SceneContext& s) {
    s.engine.createObject("DataStorageLoader").addComponent<DataStorageLoader>().m_DataStorage = &s.data;
}

void placeAudio(const SceneContext& s) {
    eng::GameObject& music = s.engine.createObject("MusicPlayer");
    // Started by the player's mute check a moment after the scene starts.
    addSound(music, s.lib.sounds.music, true, false, 0.55f);
    auto& player = music.addComponent<MusicPlayer>();
    player.Musics = {s.lib.sounds.music};
    player.m_Contents = &s.contents;
    player.m_DataStorage = &s.data;

    eng::GameObject& gallery = s.engine.createObject("SoundGallery");
    // No clip is fixed on this source; the choice of sounds goes to the SoundGallery on the same
    // object.
    addSound(gallery, nullptr, false, false, 0.9f);
    gallery.addComponent<SoundGallery>().sounds = s.lib.sounds.gallery();
}

// Overwrites the renderer's one set of settings, so the last call wins. The level scene relies on
// this: it builds the stage first and then lays its dusk over it.
void applyStageLighting(eng::Engine& engine, const StageLook& look) {
    eng::Render* render = engine.findModule<eng::Render>();
    if (!render) return;
    eng::RenderSettings& r = render->settings();
    r.lightDirection = look.lightDirection;
    r.lightColor = look.lightColor;
    r.ambientColor = look.ambientColor;
    r.fog = true;
    r.fogColor = look.night;
    r.fogStart = look.fogStart;
    r.fogEnd = look.fogEnd;
}

void applyNightLighting(eng::Engine& engine) { applyStageLighting(engine, kStages[0].look); }

// Returns the camera it was given so callers can adjust it further, as the menu does with
// minHorizontalFov. The far clip of 400 lies well past the dusk's fog end of 150, so there
// geometry vanishes in fog before it is cut off.
eng::Camera& setUpCamera(eng::Camera& camera, const eng::Color& clearColor) {
    camera.fieldOfView = 62.0f;
    camera.nearClip = 0.3f;
    camera.farClip = 400.0f;
    camera.clearColor = clearColor;
    return camera;
}

} // namespace Quarnel::Skyvane::Content
