/*
 * Asks the platform on each update whether a newer build waits and shows the button to match,
 * calling setActive only on a change; a press plays a sound, then applies the update.
 */
#include "game/ui/update_offer.h"

#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "game/audio/sound_gallery.h"

namespace Quarnel::Skyvane::UI {

void UpdateOffer::update() {
    const auto* platform = engine().findModule<eng::Platform>();
    const bool waiting = platform && platform->updateWaiting();
    if (m_Button && m_Button->activeSelf() != waiting) m_Button->setActive(waiting);
}

void UpdateOffer::BtnUpdate() {
    SoundGallery::PlaySound("Button1");
    if (auto* platform = engine().findModule<eng::Platform>()) platform->applyUpdate();
}

} // namespace Quarnel::Skyvane::UI
