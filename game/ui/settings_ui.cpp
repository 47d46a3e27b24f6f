/*
 * Shows the player settings on the settings screen and changes them. Each button that alters a
 * setting follows one path: change the value through PlayerSettings, save it, then call show(),
 * which redraws the values from the settings rather than from what was asked for. openSettings
 * records where back leads before it shows the screen, and BtnBack uses and then clears that
 * record.
 */
#include "game/ui/settings_ui.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/haptics/haptics.h"
#include "engine/ui/text.h"
#include "game/audio/sound_gallery.h"
#include "game/data/player_settings.h"
#include "game/ui/number_text.h"
#include "game/ui/ui_control.h"

namespace Quarnel::Skyvane::UI {

namespace {

using DataAssets::PlayerSettings;

// The buffer is cleared first because appendInt adds to its end: 70 gives "70%".
void writePercent(eng::Text* widget, std::string& buffer, int percent) {
    if (!widget) return;
    buffer.clear();
    appendInt(buffer, percent);
    buffer += '%';
    widget->setText(buffer);
}

void showOne(eng::GameObject* on, eng::GameObject* off, bool value) {
    if (on && on->activeSelf() != value) on->setActive(value);
    // The test is reversed for the OFF button: with value false and OFF hidden, false equals
    // false, so it is activated.
    if (off && off->activeSelf() == value) off->setActive(!value);
}

// The pulse a player feels when vibration comes on, so they know it works.
constexpr float kPreviewStrength = 0.6f;
constexpr int kPreviewMilliseconds = 80;

} // namespace

PlayerSettings* SettingsUI::settings() {
    PlayerSettings* s = PlayerSettings::of(engine());
    // Logged once per component, since show() and each change come through here again.
    if (!s && !warned_) {
        warned_ = true;
        eng::logError("SettingsUI: no player settings to show or change");
    }
    return s;
}

void SettingsUI::onEnable() { show(); }

void SettingsUI::show() {
    const PlayerSettings* s = settings();
    if (!s) return;
    writePercent(m_MusicValue, musicText_, s->MusicVolume);
    writePercent(m_EffectsValue, effectsText_, s->EffectsVolume);
    showOne(m_VibrationOn, m_VibrationOff, s->Vibration);
    showOne(m_MotionOn, m_MotionOff, s->ReducedMotion);
}

// The click after a change sounds at the new volume: the player hears the setting.
void SettingsUI::stepVolume(eng::AudioBus bus, int steps) {
    if (PlayerSettings* s = settings()) {
        // The callers pass -1 or 1, so one press moves the volume by one kVolumeStep down or up.
        const int delta = steps * PlayerSettings::kVolumeStep;
        if (bus == eng::AudioBus::Music) s->setMusicVolume(s->MusicVolume + delta);
        else s->setEffectsVolume(s->EffectsVolume + delta);
        s->save();
    }
    SoundGallery::PlaySound("Button1");
    show();
}

void SettingsUI::BtnMusicDown() { stepVolume(eng::AudioBus::Music, -1); }
void SettingsUI::BtnMusicUp() { stepVolume(eng::AudioBus::Music, 1); }
void SettingsUI::BtnEffectsDown() { stepVolume(eng::AudioBus::Effects, -1); }
void SettingsUI::BtnEffectsUp() { stepVolume(eng::AudioBus::Effects, 1); }

void SettingsUI::BtnVibration() {
    SoundGallery::PlaySound("Button1");
    if (PlayerSettings* s = settings()) {
        s->setVibration(!s->Vibration);
        s->save();
        // Read after the switch, so the pulse comes only when vibration has just been turned on.
        if (s->Vibration) {
            if (eng::Haptics* h = engine().findModule<eng::Haptics>()) h->pulse(kPreviewStrength, kPreviewMilliseconds);
        }
    }
    show();
}

void SettingsUI::BtnReducedMotion() {
    SoundGallery::PlaySound("Button1");
    if (PlayerSettings* s = settings()) {
        s->setReducedMotion(!s->ReducedMotion);
        s->save();
    }
    show();
}

void SettingsUI::BtnBack() {
    SoundGallery::PlaySound("Button1");
    gameObject().setActive(false);
    if (m_ReturnTo) {
        setScreenShown(m_ReturnTo, true);
    } else if (UIControl* ui = UIControl::Current()) {
        setScreenShown(ui->m_MainMenuUI, true);
    }
    // Cleared so that a later showing that does not go through openSettings leads back to the main
    // menu.
    m_ReturnTo.reset();
}

bool openSettings(eng::GameObject& opener, bool hideOpener) {
    UIControl* ui = UIControl::Current();
    eng::GameObject* screen = ui ? ui->m_SettingsUI.get() : nullptr;
    SettingsUI* settings = screen ? screen->getComponent<SettingsUI>() : nullptr;
    // A missing registry, screen or component all end as null here, before anything has changed,
    // so the opener stays as it was on failure.
    if (!settings) {
        eng::logError("SettingsUI: the scene has no settings screen to open");
        return false;
    }
    settings->m_ReturnTo.reset(&opener);
    if (hideOpener) opener.setActive(false);
    setScreenShown(ui->m_SettingsUI, true);
    return true;
}

} // namespace Quarnel::Skyvane::UI
