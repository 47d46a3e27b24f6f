#pragma once
// The win screen: particle bursts, gold images revealed one by one, and a watch-video button
// that, offline, shows the no-network notice for 3 seconds.
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/data/data_fwd.h"

namespace eng {
class Button;
class Image;
class ParticleBurst;
class Text;
} // namespace eng

namespace Quarnel::Skyvane::UI {

class WinUI : public eng::Component {
public:
    static constexpr float kNoticeSeconds = 3.0f;
    // Gold images the start hook hides.
    static constexpr int kHiddenGold = 3;

    eng::Button* m_Continue = nullptr;
    eng::Button* m_WatchVideo = nullptr;
    eng::Text* m_Level = nullptr;
    eng::Text* m_Reward = nullptr;
    std::vector<eng::ParticleBurst*> m_Particles;
    std::vector<eng::Image*> m_GoldImages;
    int m_GoldCounter = 0;
    DataAssets::Contents* m_Contents = nullptr;
    DataAssets::DataStorage* m_DataStorage = nullptr;

    void start() override;
    std::span<const eng::Message> messages() const override;

    void Continue();
    void Restart();
    void WatchVideo();
    void HideNetworkErrorDelayed();
    // Reveals the next gold image; past the last one it does nothing.
    void ShowGold();
};

} // namespace Quarnel::Skyvane::UI
