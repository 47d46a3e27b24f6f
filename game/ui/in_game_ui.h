#pragma once
// The in-run screen: the run's score and gold, and the back, restart and skip buttons.
#include <span>
#include <string>

#include "engine/core/component.h"
#include "game/data/data_fwd.h"

namespace eng {
class Button;
class RectTransform;
class Text;
struct Sprite;
} // namespace eng

namespace Quarnel::Skyvane::UI {

class InGameUI : public eng::Component {
public:
    // "Distance" in Persian, as presentation forms in drawing order: the widget draws it unshaped,
    // the same in every language.
    static constexpr const char* kScoreLabel = "  : \uFE96\uFED3\uFE8E\uFEB4\uFEE3";

    eng::Button* m_Back = nullptr;
    eng::Button* m_Skip = nullptr;
    const eng::Sprite* m_Gold = nullptr;
    eng::Text* m_SpeedText = nullptr;
    eng::Text* m_ScoreText = nullptr;
    eng::Text* m_GoldText = nullptr;
    eng::RectTransform* JoystickBaseCanvas = nullptr;
    eng::RectTransform* JoystickBack = nullptr;
    eng::RectTransform* JoystickFront = nullptr;
    DataAssets::Contents* m_Contents = nullptr;
    DataAssets::DataStorage* m_DataStorage = nullptr;

    void awake() override;
    // Also on showing, so the screen's first frame has the run's numbers and the label.
    void onEnable() override;
    void update() override;
    std::span<const eng::Message> messages() const override;

    void BtnBack();
    void BtnRestart();
    void BtnSkip();
    void HideNetworkErrorDelayed();

private:
    std::string line_; // reused every frame
    bool warned_ = false;
};

} // namespace Quarnel::Skyvane::UI
