/*
 * Shows the banked gold, best score and mute state from the player data, and answers the menu's
 * buttons. Screens in the registry open through one helper that swaps them with this object, while
 * play loads the scene named by the selected stage. The mute flag lives in the player data; the
 * tint, the picture and the music player are brought in line with it at start and after each
 * press.
 */
#include "game/ui/main_menu_ui.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "game/audio/music_player.h"
#include "game/audio/sound_gallery.h"
#include "game/data/contents.h"
#include "game/data/data_storage.h"
#include "game/ui/number_text.h"
#include "game/ui/platform_actions.h"
#include "game/ui/settings_ui.h"
#include "game/ui/store_links.h"
#include "game/ui/ui_control.h"

namespace Quarnel::Skyvane::UI {

namespace {

constexpr eng::Color kMutedTint{0.85f, 0.85f, 0.85f, 1.0f};
constexpr eng::Color kSoundOnTint{1.0f, 1.0f, 1.0f, 1.0f};

void applyMute() {
    if (MusicPlayer* music = MusicPlayer::Current) music->HandleMute();
}

// Shows one registry screen in place of the main menu's own object.
void switchTo(eng::GameObject& self, eng::Ref<eng::GameObject> UIControl::*screen) {
    // The registry and the target are checked before the menu is hidden, so a press that cannot
    // open its screen leaves the menu up. Taking a pointer to member lets each button name its
    // screen while the lookup happens at the press.
    UIControl* ui = UIControl::Current();
    if (!ui || !(ui->*screen)) {
        eng::logError("MainMenuUI: the scene has no screen to open");
        return;
    }
    self.setActive(false);
    setScreenShown(ui->*screen, true);
}

} // namespace

void MainMenuUI::start() {
    applyMute();
    tintMute();
}

void MainMenuUI::onEnable() { writeNumbers(); }

void MainMenuUI::update() { writeNumbers(); }

void MainMenuUI::writeNumbers() {
    // No error here, since this runs every frame; the texts keep what they had.
    if (!m_DataStorage) return;
    writeInt(GoldText, m_DataStorage->Gold);
    writeInt(HighScoreText, m_DataStorage->HighScore);
}

void MainMenuUI::tintMute() {
    if (!m_MuteImage || !m_DataStorage) return;
    const bool muted = m_DataStorage->MuteMusic;
    m_MuteImage->color = muted ? kMutedTint : kSoundOnTint;
    // A missing sprite leaves the current picture, and the tint alone tells the state.
    if (const eng::Sprite* picture = muted ? MutedSprite : SoundOnSprite) m_MuteImage->setSprite(picture);
}

void MainMenuUI::BtnMute() {
    if (!m_DataStorage) {
        eng::logError("MainMenuUI: no player data to keep the mute flag in");
        return;
    }
    // Flipped first, because tintMute reads the flag back; saved last, once it holds the new
    // value.
    m_DataStorage->MuteMusic = !m_DataStorage->MuteMusic;
    tintMute();
    SoundGallery::PlaySound("Button1");
    applyMute();
    m_DataStorage->SaveData();
}

void MainMenuUI::Btn_Bikes() {
    SoundGallery::PlaySound("Button1");
    switchTo(gameObject(), &UIControl::m_BikesUI);
}

void MainMenuUI::Btn_Stages() {
    SoundGallery::PlaySound("Button1");
    switchTo(gameObject(), &UIControl::m_StagesUI);
}

void MainMenuUI::Btn_Play() {
    SoundGallery::PlaySound("Button1");
    if (!m_Contents || !m_DataStorage) {
        eng::logError("MainMenuUI: no catalogue or player data to find the stage in");
        return;
    }
    const auto& stages = m_Contents->m_Stages;
    const int stage = m_DataStorage->Stage;
    // Stage is an index from 0: in a catalogue of 4, stages 0 to 3 load, while -1 or 4 is logged
    // and the menu stays.
    if (stage < 0 || stage >= static_cast<int>(stages.size())) {
        eng::logError("MainMenuUI: stage " + std::to_string(stage) + " is not in the catalogue of " +
                      std::to_string(stages.size()));
        return;
    }
    engine().loadScene(stages[static_cast<std::size_t>(stage)].m_SceneName);
}

void MainMenuUI::BtnOpenSettings() {
    SoundGallery::PlaySound("Button1");
    openSettings(gameObject());
}

void MainMenuUI::Btn_Rate() {
    SoundGallery::PlaySound("Button1");
    openLink(engine(), storeLinks(engine()).mainMenuRate);
}

void MainMenuUI::Btn_Exit() {
    SoundGallery::PlaySound("Button1");
    quitApplication(engine());
}

void MainMenuUI::BtnBack() {
    SoundGallery::PlaySound("Click");
    switchTo(gameObject(), &UIControl::m_StartUI);
}

} // namespace Quarnel::Skyvane::UI
