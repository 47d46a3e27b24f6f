#pragma once
// One level button: its number, a locked or unlocked look, and, when unlocked, the level scene
// after the full-screen transition.
#include <array>
#include <span>

#include "engine/core/component.h"
#include "game/data/data_fwd.h"

namespace eng {
class Image;
class Text;
struct Sprite;
} // namespace eng

namespace Quarnel::Skyvane::UI {

class Btn_Level : public eng::Component {
public:
    int LevelNum = 0;
    eng::Text* LevelNumText = nullptr;
    eng::Image* BodyImage = nullptr;
    eng::Image* LockImage = nullptr;
    eng::Image* PassedImage = nullptr;
    eng::Image* StarsImage = nullptr;
    // [0] unlocked, [1] locked.
    std::array<const eng::Sprite*, 2> BtnBackImages{};
    // From the template; nothing writes it.
    bool LevelUnlocked = false;
    DataAssets::Contents* m_Contents = nullptr;
    DataAssets::DataStorage* m_DataStorage = nullptr;

    void start() override;
    std::span<const eng::Message> messages() const override;

    void BtnClicked();
    void StartLevel_Delayed();
};

} // namespace Quarnel::Skyvane::UI
