#pragma once
// The settings screen: the music's and the effects' volumes in steps, vibration and reduced
// motion on or off, and the language. Each change is heard, felt or seen at once and kept in
// the store as it is made; back returns to the screen that opened it (the main menu unless told).
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/data/data_fwd.h"

namespace eng {
class Text;
enum class AudioBus;
} // namespace eng

namespace Quarnel::Skyvane::UI {

class SettingsUI : public eng::Component {
public:
    eng::Text* m_MusicValue = nullptr;
    eng::Text* m_EffectsValue = nullptr;
    // Each switch is two buttons, one shown: ON while the setting is on, OFF while it is off.
    eng::GameObject* m_VibrationOn = nullptr;
    eng::GameObject* m_VibrationOff = nullptr;
    eng::GameObject* m_MotionOn = nullptr;
    eng::GameObject* m_MotionOff = nullptr;
    // Where back goes; the main menu when unset.
    eng::Ref<eng::GameObject> m_ReturnTo;

    void onEnable() override;

    void BtnMusicDown();
    void BtnMusicUp();
    void BtnEffectsDown();
    void BtnEffectsUp();
    void BtnVibration();
    void BtnReducedMotion();
    void BtnBack();

private:
    DataAssets::PlayerSettings* settings();
    void show();
    void stepVolume(eng::AudioBus bus, int steps);

    std::string musicText_, effectsText_;
    bool warned_ = false;
};

// Shows the settings screen over `opener` and goes back to it; a screen the settings replace
// (the main menu) is hidden meanwhile, a dialog they sit over (the pause) stays. False (and a
// log line) when the scene has none.
bool openSettings(eng::GameObject& opener, bool hideOpener = true);

} // namespace Quarnel::Skyvane::UI
