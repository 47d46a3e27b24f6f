#pragma once
// Where the player meets the result screens: after a level's lost run, "MainMenu" opens on the
// win screen (bursts, the banked gold counted out in heaps), then the random reward (three of
// nine boxes, each paying the gold it shows), then the reward unlock (the boxes' sum), then
// the main menu beneath them. The screens' own continue and watch-video handlers only sound
// and test the network; the buttons are bound here, call them first, and move on.
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/data/data_fwd.h"

namespace eng {
class Text;
}

namespace Quarnel::Skyvane::UI {

class LevelResults : public eng::Component {
public:
    // Between one gold heap and the next.
    static constexpr float kGoldInterval = 0.5f;

    // AtOnce: the win screen shows as the scene starts ("Rewards", a preview: the player data is
    // held meanwhile, so nothing paid is saved). AfterLevelRun: only when a level's run was lost
    // since the last report ("MainMenu").
    enum class Opening { AtOnce, AfterLevelRun };
    Opening When = Opening::AfterLevelRun;

    // The win screen's banked gold, and one share of it on each of its gold heaps.
    eng::Text* BankedGold = nullptr;
    std::vector<eng::Text*> HeapGold;
    DataAssets::DataStorage* m_DataStorage = nullptr;

    void start() override;
    void onDestroy() override;

    void ShowWin();
    void BtnWinContinue();
    void BtnWinWatchVideo();
    void BtnRewardContinue();
    void BtnUnlockContinue();
    void BtnUnlockWatchVideo();

    // The share of `gold` heap `k` of `heaps` stands for: even shares, the first ones one more.
    static int HeapShare(int gold, int heaps, int k);

private:
    // Online, the free-coins offer in place of `from`, which it comes back to.
    void offerVideo(eng::Ref<eng::GameObject> from);
    // The results are over: the main menu beneath them, or on their own, the menu scene.
    void finish();

    bool holding_ = false; // the preview holds the player data
};

} // namespace Quarnel::Skyvane::UI
