#pragma once
// The bike shop: one bike at a time, with arrows, page bullets, its Persian title, the price
// panel while it is locked, and the banked gold. The bike standing in the scene is swapped for
// the bike on show at every redraw. Only the back button makes the bike on show the choice.
#include <array>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/data/data_fwd.h"

namespace eng {
class Image;
class ParticleSystem;
class Text;
struct Sprite;
} // namespace eng

namespace Quarnel::Skyvane::UI {

class BikesUI : public eng::Component {
public:
    // Where the bike on show stands: the tube's floor, as in a run.
    static constexpr float kShowcaseY = -5.0f;

    eng::Text* m_UnlockPrice = nullptr;
    eng::Ref<eng::GameObject> m_UnlockPanel;
    eng::Text* m_GoldText = nullptr;
    // [0] another page's bullet, [1] the bullet of the page on show.
    std::array<const eng::Sprite*, 2> m_BulletImages{};
    std::vector<eng::ParticleSystem*> m_UnlockParticles;
    // [0] previous, [1] next.
    std::array<eng::Image*, 2> Arrows{};
    // One per bike, in catalogue order.
    std::vector<eng::Image*> BikeBullets;
    eng::Text* BikeTitle = nullptr;
    float animTime_1 = 0.0f;
    eng::AnimationCurve m_AnimCurve_1;
    int m_SkinNumber = 0;
    int m_BikeNumber = 0;
    DataAssets::Contents* m_Contents = nullptr;
    DataAssets::DataStorage* m_DataStorage = nullptr;

    void start() override;
    void update() override;

    void UpdateItem();
    void BtnRight();
    void BtnLeft();
    void Btn_Unlock();
    void Btn_Back();
    void BtnAddCoin();
    void Btn_Skin(int /*skinNumber*/) {}

private:
    bool ready() const;
    int count() const;
    bool warnedNoShowcase_ = false;
};

} // namespace Quarnel::Skyvane::UI
