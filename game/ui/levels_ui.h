#pragma once
// The level select: 57 level buttons made from one template the first time it is shown.
#include "engine/core/component.h"
#include "game/data/data_fwd.h"

namespace eng {
class RectTransform;
class Transform;
struct ObjectTemplate;
} // namespace eng

namespace Quarnel::Skyvane::UI {

class LevelsUI : public eng::Component {
public:
    static constexpr int kLevelCount = 57;

    // Parent of the level buttons; its layout places them.
    eng::Transform* BtnParent = nullptr;
    eng::RectTransform* BtnGlow1 = nullptr;
    // Carries a Btn_Level, an image widget and a rectangle transform.
    const eng::ObjectTemplate* LevelBtnPrefab1 = nullptr;
    DataAssets::Contents* m_Contents = nullptr;
    DataAssets::DataStorage* m_DataStorage = nullptr;

    void start() override;

    void BtnLevel(int /*num*/) {}
    void BtnBack();
    // The main menu in place of the level select: the shops, mute and the language are a tap
    // further, with no level ridden first.
    void BtnMainMenu();
};

} // namespace Quarnel::Skyvane::UI
