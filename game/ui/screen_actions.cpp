/*
 * Plays the button sound, then asks the engine to load either the scene already active or the main
 * menu.
 */
#include "game/ui/screen_actions.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/audio/sound_gallery.h"
#include "game/data/scene_names.h"

namespace Quarnel::Skyvane::UI {

void reloadActiveScene(eng::Engine& engine) {
    SoundGallery::PlaySound("Button1");
    // An empty name means there is nothing to load again.
    if (engine.activeScene().empty()) {
        eng::logError("no active scene to load again");
        return;
    }
    engine.loadScene(engine.activeScene());
}

void loadMainMenu(eng::Engine& engine) {
    SoundGallery::PlaySound("Button1");
    engine.loadScene(kMainMenuScene);
}

} // namespace Quarnel::Skyvane::UI
