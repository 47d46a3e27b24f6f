#pragma once
// The pause dialog of a run: back (Escape, the phone's back button) while the run goes on opens
// it over the road; RESUME goes on exactly where the run stood, MENU leaves for the main menu.
// While it is up the engine's time stands still (nothing moves, spawns or falls due, the bike
// takes no input) and every sound is silent; the in-run screen's own MENU button still leaves at
// once, as before.
#include "engine/core/component.h"

namespace Quarnel::Skyvane::UI {

class PauseUI : public eng::Component {
public:
    // The run scene's pause is up.
    static bool Paused();

    // The back key's answer during a run: the dialog, if the run is one that goes on (its
    // opening or the ride) and is not held already.
    void Open();
    void Btn_Resume();
    void Btn_Menu();
    // The settings over the dialog; the run stays paused beneath, and silent, until RESUME.
    void Btn_Settings();

    void onDestroy() override;

private:
    void release();

    bool holding_ = false;
    float listenerVolume_ = 1.0f;
};

} // namespace Quarnel::Skyvane::UI
