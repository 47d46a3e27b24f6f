/*
 * Plays the win screen's effects and reveals its gold: start hides the first images, then each
 * ShowGold turns on the one at m_GoldCounter and moves the counter on. WatchVideo puts up the
 * no-network notice when the check fails and takes it down through a delayed message, whose name
 * must match the one in messages().
 */
#include "game/ui/win_ui.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_burst.h"
#include "game/audio/sound_gallery.h"
#include "game/data/data_storage.h"
#include "game/ui/ui_control.h"

namespace Quarnel::Skyvane::UI {

void WinUI::start() {
    // The size check covers a shorter list: with two images the loop stops after index 1.
    for (int i = 0; i < kHiddenGold && i < static_cast<int>(m_GoldImages.size()); ++i) {
        if (eng::Image* gold = m_GoldImages[static_cast<std::size_t>(i)]) gold->gameObject().setActive(false);
    }
}

std::span<const eng::Message> WinUI::messages() const {
    static constexpr eng::Message kMessages[] = {
        eng::message<&WinUI::HideNetworkErrorDelayed>("HideNetworkErrorDelayed"),
        eng::message<&WinUI::ShowGold>("ShowGold"),
        eng::message<&WinUI::Restart>("Restart"),
    };
    return kMessages;
}

void WinUI::Continue() { SoundGallery::PlaySound("Click"); }

void WinUI::Restart() {
    for (eng::ParticleBurst* p : m_Particles) {
        if (p) p->play();
    }
}

void WinUI::WatchVideo() {
    SoundGallery::PlaySound("Click");
    if (!m_DataStorage) {
        eng::logError("WinUI: no player data to ask for the network");
        return;
    }
    if (m_DataStorage->CheckInternet()) return;
    if (UIControl* ui = UIControl::Current()) setScreenShown(ui->m_NoNetworkUI, true);
    invoke("HideNetworkErrorDelayed", kNoticeSeconds);
}

void WinUI::HideNetworkErrorDelayed() {
    if (UIControl* ui = UIControl::Current()) setScreenShown(ui->m_NoNetworkUI, false);
}

void WinUI::ShowGold() {
    // With three images a fourth call finds 3 >= 3 and leaves before the sound and the counter.
    if (m_GoldCounter < 0 || m_GoldCounter >= static_cast<int>(m_GoldImages.size())) {
        eng::logWarning("WinUI: gold image " + std::to_string(m_GoldCounter) + " is past the last of " +
                        std::to_string(m_GoldImages.size()));
        return;
    }
    // An empty slot still uses up one reveal, as the counter advances regardless.
    if (eng::Image* gold = m_GoldImages[static_cast<std::size_t>(m_GoldCounter)]) gold->gameObject().setActive(true);
    // A heap still due once the player has gone on falls silently: the screen is not on show.
    if (gameObject().activeInHierarchy()) SoundGallery::PlaySound("Pick1");
    ++m_GoldCounter;
}

} // namespace Quarnel::Skyvane::UI
