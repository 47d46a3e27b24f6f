#include "content/scenes/scenes.h"

#include "content/content.h"
#include "content/palette.h"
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
void withContext(eng::Engine& e, void (*build)(const SceneContext&)) {
    const Library* lib = findLibrary(e);
    auto* contents = e.assets().find<DataAssets::Contents>();
    auto* data = e.assets().find<DataAssets::DataStorage>();
    if (!lib || !contents || !data) {
        eng::logError("scene build: the content's shared assets are missing");
        return;
    }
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
    engine.scenes().add(kStageScene, [](eng::Engine& e) { withContext(e, &buildStageScene); });
    engine.scenes().add(kLevelScene, [](eng::Engine& e) { withContext(e, &buildLevelScene); });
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
    addSound(gallery, nullptr, false, false, 0.9f);
    gallery.addComponent<SoundGallery>().sounds = s.lib.sounds.gallery();
}

void applyNightLighting(eng::Engine& engine) {
    eng::Render* render = engine.findModule<eng::Render>();
    if (!render) return;
    eng::RenderSettings& r = render->settings();
    r.lightDirection = eng::Vec3(0.3f, -1.0f, 0.45f);
    r.lightColor = eng::Color{0.95f, 0.95f, 1.0f, 1.0f};
    r.ambientColor = eng::Color{0.42f, 0.44f, 0.55f, 1.0f};
    r.fog = true;
    r.fogColor = Palette::kNight;
    r.fogStart = 70.0f;
    r.fogEnd = 190.0f;
}

eng::Camera& setUpCamera(eng::Camera& camera) {
    camera.fieldOfView = 62.0f;
    camera.nearClip = 0.3f;
    camera.farClip = 400.0f;
    camera.clearColor = Palette::kNight;
    return camera;
}

} // namespace Quarnel::Skyvane::Content
