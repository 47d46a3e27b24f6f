/*
 * Answers both buttons with a click sound; watching a video also calls CheckInternet() if player
 * data is set.
 */
#include "game/ui/reward_unock_ui.h"

#include "game/audio/sound_gallery.h"
#include "game/data/data_storage.h"

namespace Quarnel::Skyvane::UI {

void RewardUnockUI::Continue() { SoundGallery::PlaySound("Click"); }

void RewardUnockUI::WatchVideo() {
    SoundGallery::PlaySound("Click");
    if (m_DataStorage) m_DataStorage->CheckInternet();
}

} // namespace Quarnel::Skyvane::UI
