/*
 * Polls the replay director every frame and shows one of two objects to match its ghost flag; a
 * press only flips that flag, so the picture follows at the next update.
 */
#include "game/ui/ghost_toggle.h"

#include "engine/core/engine.h"
#include "game/audio/sound_gallery.h"
#include "game/replay/replay_director.h"

namespace Quarnel::Skyvane::UI {

void GhostToggle::update() {
    const auto* d = engine().findModule<Replay::ReplayDirector>();
    const bool on = d && d->ghostShown();
    // With no director both objects are hidden.
    if (m_On && m_On->activeSelf() != (d && on)) m_On->setActive(d && on);
    if (m_Off && m_Off->activeSelf() != (d && !on)) m_Off->setActive(d && !on);
}

void GhostToggle::BtnGhost() {
    SoundGallery::PlaySound("Button1");
    if (auto* d = engine().findModule<Replay::ReplayDirector>()) d->setGhostShown(!d->ghostShown());
}

} // namespace Quarnel::Skyvane::UI
