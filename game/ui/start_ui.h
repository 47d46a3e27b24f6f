#pragma once
// The start screen: play (to the level select), exit (the rate question over it), other products.
#include <vector>

#include "engine/core/component.h"
#include "game/data/data_fwd.h"
#include "engine/core/ref.h"

namespace eng {
class GameObject;
class Image;
struct Sprite;
} // namespace eng

namespace Quarnel::Skyvane::UI {

class StartUI : public eng::Component {
public:
    eng::Ref<eng::GameObject> RateQuestionUI;
    // Artwork set on the screen; no operation reads them.
    std::vector<const eng::Sprite*> m_FlagIcons;
    std::vector<const eng::Sprite*> m_Logos;
    eng::Image* m_Flag = nullptr;
    eng::Image* m_LogoImage = nullptr;
    DataAssets::Contents* m_Contents = nullptr;
    DataAssets::DataStorage* m_DataStorage = nullptr;

    void StartGame();
    // The start screen stays visible beneath the question.
    void BtnExit();
    // Cycling the language is the language switcher's job.
    void BtnChangeLanguage() {}
    void BtnOtherProducts();
};

} // namespace Quarnel::Skyvane::UI
