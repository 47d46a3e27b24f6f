#pragma once
// The lose screen: the finished run's score and gold, and retry or leave.
#include "engine/core/component.h"
#include "game/data/data_fwd.h"

namespace eng {
class GameObject;
class Text;
}

namespace Quarnel::Skyvane::UI {

class LoseUI : public eng::Component {
public:
    eng::Text* m_ScoreText = nullptr;
    // The run's gold. It has been banked by the time this shows; the run's own count is kept for it.
    eng::Text* m_GemText = nullptr;
    DataAssets::Contents* m_Contents = nullptr;
    DataAssets::DataStorage* m_DataStorage = nullptr;
    // The best score, this run's included: shown before the run controller raises it in the
    // frame the run is lost.
    eng::Text* HighScoreText = nullptr;
    // Shown while the screen is a replay's.
    eng::GameObject* m_ReplayLabel = nullptr;
    // "NEW BEST": shown when the run's score beats the best stored when it started.
    eng::GameObject* NewBest = nullptr;

    // Also on showing, so the screen's first frame draws the run's numbers.
    void onEnable() override;
    void update() override;

    void Retry();
    void Exit();

private:
    bool warned_ = false;
};

} // namespace Quarnel::Skyvane::UI
