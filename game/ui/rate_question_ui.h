#pragma once
// The question over the start screen: rate the game, or leave it.
#include "engine/core/component.h"
#include "game/data/data_fwd.h"

namespace eng {
class Button;
}

namespace Quarnel::Skyvane::UI {

class RateQuestionUI : public eng::Component {
public:
    eng::Button* m_Rate = nullptr;
    eng::Button* m_Exit = nullptr;
    DataAssets::Contents* m_Contents = nullptr;
    DataAssets::DataStorage* m_DataStorage = nullptr;

    // The question stays open.
    void BtnRate();
    // Quits at once.
    void BtnExit();
    // The back key's answer: the question closes and the start screen beneath is there again.
    void BtnClose();
};

} // namespace Quarnel::Skyvane::UI
