#pragma once
// The stage shop: one stage at a time, with arrows, page bullets, its picture and Persian title,
// the price panel while it is locked, and the banked gold. It opens on the first stage; only
// the back button makes the stage on show the choice.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/data/data_fwd.h"

namespace eng {
class Image;
class Text;
struct Sprite;
} // namespace eng

namespace Quarnel::Skyvane::UI {

class StagesUI : public eng::Component {
public:
    int StageNum = 0;
    // [0] previous, [1] next.
    std::array<eng::Image*, 2> Arrows{};
    eng::Image* StageIcon = nullptr;
    eng::Text* StageTitle = nullptr;
    eng::Text* m_UnlockPrice = nullptr;
    eng::Ref<eng::GameObject> m_UnlockPanel;
    eng::Text* m_GoldText = nullptr;
    // [0] another page's bullet, [1] the bullet of the page on show.
    std::array<const eng::Sprite*, 2> m_BulletImages{};
    // One per stage, in catalogue order.
    std::vector<eng::Image*> StageBullets;
    DataAssets::Contents* m_Contents = nullptr;
    DataAssets::DataStorage* m_DataStorage = nullptr;

    void start() override;
    void update() override;

    void UpdateItem();
    void BtnRight();
    void BtnLeft();
    void Btn_Unlock();
    void BtnBack();
    void BtnAddCoin();

private:
    bool ready() const;
    int count() const;
};

} // namespace Quarnel::Skyvane::UI
