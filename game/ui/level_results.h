#pragma once
// Where the player meets the result screens: once a level's run has ended, the win screen
// (bursts, the gold counted in one image at a time), then the random reward (three of nine
// boxes), then the reward unlock, then the main menu. The screens' own continue handlers only
// sound; the buttons that move on are bound here and call them first.
#include <span>

#include "engine/core/component.h"

namespace Quarnel::Skyvane::UI {

class LevelResults : public eng::Component {
public:
    // From the lost run to the win screen: the crash and the lose screen's score are seen, and
    // its RETRY and MENU can still be pressed.
    static constexpr float kAfterRunEnd = 2.5f;
    // Between one gold image and the next.
    static constexpr float kGoldInterval = 0.5f;

    // True in a level: wait for the run to be lost. False: show the win screen at once.
    bool WaitForRunEnd = true;

    void start() override;
    void update() override;
    std::span<const eng::Message> messages() const override;

    void ShowWin();
    void BtnWinContinue();
    void BtnRewardContinue();
    void BtnUnlockContinue();

private:
    bool scheduled_ = false;
};

} // namespace Quarnel::Skyvane::UI
