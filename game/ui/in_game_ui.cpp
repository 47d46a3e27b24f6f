/*
 * Copies the run's score and gold from the player data into two texts each frame, building both in
 * one reused string. The buttons hold no state: they load a scene or play a sound. The network
 * notice is hidden by a handler that messages() lists by name.
 */
#include "game/ui/in_game_ui.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/audio/sound_gallery.h"
#include "game/data/data_storage.h"
#include "game/ui/number_text.h"
#include "game/ui/screen_actions.h"
#include "game/ui/ui_control.h"

namespace Quarnel::Skyvane::UI {

void InGameUI::awake() { line_.reserve(64); }

void InGameUI::onEnable() {
    if (m_DataStorage) update();
}

void InGameUI::update() {
    if (!m_DataStorage) {
        if (!warned_) eng::logError("InGameUI on '" + gameObject().name() + "' has no player data to show");
        // Set on the first miss and not cleared here, so missing data is logged once, not every
        // frame.
        warned_ = true;
        return;
    }
    if (m_ScoreText) {
        // clear() keeps the reserved capacity, and the number goes in before the label.
        line_.clear();
        appendInt(line_, m_DataStorage->Score);
        line_ += kScoreLabel;
        m_ScoreText->setText(line_);
    }
    if (m_GoldText) {
        line_.clear();
        appendInt(line_, m_DataStorage->TempGold);
        m_GoldText->setText(line_);
    }
}

std::span<const eng::Message> InGameUI::messages() const {
    static constexpr eng::Message kMessages[] = {
        eng::message<&InGameUI::HideNetworkErrorDelayed>("HideNetworkErrorDelayed")};
    return kMessages;
}

void InGameUI::BtnBack() { loadMainMenu(engine()); }

void InGameUI::BtnRestart() { reloadActiveScene(engine()); }

void InGameUI::BtnSkip() { SoundGallery::PlaySound("Button1"); }

void InGameUI::HideNetworkErrorDelayed() {
    if (UIControl* ui = UIControl::Current()) setScreenShown(ui->m_NoNetworkUI, false);
}

} // namespace Quarnel::Skyvane::UI
