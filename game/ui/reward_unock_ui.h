#pragma once
// The reward-unlock screen: what was won, with continue and watch-video buttons.
#include "engine/core/component.h"
#include "game/data/data_fwd.h"

namespace eng {
class Button;
class Text;
} // namespace eng

namespace Quarnel::Skyvane::UI {

class RewardUnockUI : public eng::Component {
public:
    eng::Button* m_Continue = nullptr;
    eng::Button* m_WatchVideo = nullptr;
    eng::Text* m_CoinAmount = nullptr;
    DataAssets::Contents* m_Contents = nullptr;
    DataAssets::DataStorage* m_DataStorage = nullptr;

    void Continue();
    // Plays "Click" and asks for the network; nothing follows from the answer.
    void WatchVideo();
};

} // namespace Quarnel::Skyvane::UI
