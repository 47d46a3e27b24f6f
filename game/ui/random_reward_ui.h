#pragma once
// The random-reward screen: nine closed boxes, of which the player opens three; each opened box
// shows what it held with a burst, lights the next counter image, pays its prize into the
// banked gold and saves. The continue button appears with the third box. A box's prize and
// picture follow its drawn reward index, so the number it shows is the gold it pays.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/data/data_fwd.h"

namespace eng {
class Image;
class ParticleBurst;
class Text;
struct Sprite;
} // namespace eng

namespace Quarnel::Skyvane::UI {

class RandomRewardUI : public eng::Component {
public:
    static constexpr int kBoxes = 9;
    static constexpr int kOpenable = 3;
    // Gold a box pays, by its reward index (0 ... 2).
    static constexpr int kPrizeGold[] = {5, 10, 20};

    int m_RewardCounter = 0;
    // Created by the start hook.
    std::vector<bool> m_BoxOpened;
    std::vector<eng::Image*> m_RewardBoxes;  // one per box
    std::vector<eng::Image*> m_RewardImages; // one per box: what it reveals
    std::vector<eng::Image*> m_GoldImages;   // one per box that can be opened: the counter
    // [0] bursts at the opened box, [1] at the counter image that lights.
    std::vector<eng::ParticleBurst*> m_Particles;
    // [1] is the lit counter sprite.
    std::vector<const eng::Sprite*> m_GoldSprites;
    std::vector<const eng::Sprite*> m_RewardSprites;
    std::vector<const eng::Sprite*> m_RewardSprites_En;
    eng::Ref<eng::GameObject> m_BtnContinue;
    std::array<int, kBoxes> m_RewardIndex{};
    DataAssets::Contents* m_Contents = nullptr;
    DataAssets::DataStorage* m_DataStorage = nullptr;
    // One per box, on its reward picture: the gold it pays, written by the start hook.
    std::vector<eng::Text*> PrizeTexts;
    // Gold the opened boxes have paid so far.
    int GoldPaid = 0;

    void start() override;
    // The gold box `boxNumber` pays; 0 outside the boxes.
    int PrizeOf(int boxNumber) const;

    void Btn_Reward(int boxNumber);
    void Btn_Continue() {}
};

} // namespace Quarnel::Skyvane::UI
