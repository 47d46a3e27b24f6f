#include "game/ui/pause_ui.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/audio/sound_gallery.h"
#include "game/run/game_control.h"
#include "game/ui/screen_actions.h"
#include "game/ui/settings_ui.h"
#include "game/ui/ui_control.h"

namespace Quarnel::Skyvane::UI {

bool PauseUI::Paused() {
    const UIControl* ui = UIControl::Current();
    const eng::GameObject* screen = ui ? ui->m_PauseUI.get() : nullptr;
    return screen && screen->activeSelf();
}

void PauseUI::Open() {
    const GameControl* run = GameControl::CurrentGameCotntrol;
    const GameStates state = run ? run->GameState : GameStates::None;
    const bool goesOn = state == GameStates::GoBehind || state == GameStates::Game;
    // Time held by anything else (the player away) is not the pause's to take or give back.
    if (!goesOn || holding_ || engine().timeHeld()) return;
    SoundGallery::PlaySound("Button1");
    if (UIControl* ui = UIControl::Current()) setScreenShown(ui->m_PauseUI, true);
    engine().holdTime(true);
    holding_ = true;
    if (eng::Audio* audio = engine().findModule<eng::Audio>()) {
        listenerVolume_ = audio->listenerVolume();
        audio->setListenerVolume(0.0f);
    }
    eng::logInfo("pause: the run stands still");
}

void PauseUI::release() {
    if (!holding_) return;
    holding_ = false;
    engine().holdTime(false);
    if (eng::Audio* audio = engine().findModule<eng::Audio>()) audio->setListenerVolume(listenerVolume_);
}

void PauseUI::Btn_Resume() {
    if (!holding_) return;
    release();
    // The time the dialog was up is no part of the run: the next frame counts one frame's time.
    engine().clock().skipElapsed();
    if (UIControl* ui = UIControl::Current()) setScreenShown(ui->m_PauseUI, false);
    SoundGallery::PlaySound("Button1");
    eng::logInfo("pause: the run goes on");
}

void PauseUI::Btn_Menu() {
    release();
    loadMainMenu(engine());
}

void PauseUI::Btn_Settings() {
    UIControl* ui = UIControl::Current();
    if (!holding_ || !ui || !ui->m_PauseUI) return;
    openSettings(*ui->m_PauseUI, false);
}

// A scene load while paused must not leave the next scene's time standing.
void PauseUI::onDestroy() { release(); }

} // namespace Quarnel::Skyvane::UI
