#pragma once
// The screens of a scene by name, shown and hidden from anywhere.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/data/data_fwd.h"

namespace eng {
class Camera;
class Animator;
} // namespace eng

namespace Quarnel::Skyvane::UI {

// The screen registry: names every screen object of the scene so any component can show or
// hide a screen without a reference of its own.
class UIControl : public eng::Component {
public:
    static UIControl* m_Current;
    static UIControl* Current() { return m_Current; }

    eng::Ref<eng::GameObject> m_InGameUI;
    eng::Ref<eng::GameObject> m_MainMenuUI;
    eng::Ref<eng::GameObject> m_LoseUI;
    eng::Ref<eng::GameObject> m_WinUI;
    eng::Ref<eng::GameObject> m_RewardUnlockUI;
    eng::Ref<eng::GameObject> m_BikesUI;
    eng::Ref<eng::GameObject> m_StagesUI;
    eng::Ref<eng::GameObject> m_NoNetworkUI;
    eng::Ref<eng::GameObject> m_RandomRewardUI;
    eng::Ref<eng::GameObject> m_LevelsUI;
    eng::Ref<eng::GameObject> m_StartUI;
    eng::Ref<eng::GameObject> m_AddCoinUI;
    eng::Ref<eng::GameObject> m_PauseUI;
    eng::Ref<eng::GameObject> m_SettingsUI;
    eng::Camera* m_EventCamera = nullptr;
    eng::Animator* m_TransitionAnimator = nullptr;
    DataAssets::Contents* m_Contents = nullptr;
    DataAssets::DataStorage* m_DataStorage = nullptr;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void TransitionIn();
    void TransitionOut();

private:
    void fire(const char* trigger);
};

// Shows or hides a registry screen; a screen the scene does not have is left alone.
void setScreenShown(const eng::Ref<eng::GameObject>& screen, bool shown);

} // namespace Quarnel::Skyvane::UI
