#pragma once
// The menu scene's stand-in for the main menu: Return, a tap or its button starts the selected
// stage, and the prompt pulses so the player sees what to do.
#include "engine/core/component.h"
#include "game/data/data_fwd.h"

namespace eng {
class Graphic;
}

namespace Quarnel::Skyvane::UI {

class TapToRide : public eng::Component {
public:
    // The prompt whose colour pulses; may be null.
    eng::Graphic* m_Prompt = nullptr;
    DataAssets::Contents* m_Contents = nullptr;
    DataAssets::DataStorage* m_DataStorage = nullptr;

    void update() override;

    // Plays "Button1" and loads the scene of the selected stage; later presses wait for that load.
    void BtnRide();

private:
    bool loading_ = false;
};

} // namespace Quarnel::Skyvane::UI
