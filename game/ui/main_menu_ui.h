#pragma once
// The main menu: mute, play the selected stage, the bike and stage shops, rate, exit; the banked
// gold and the best score, written whenever it is shown and every frame after.
#include "engine/core/component.h"
#include "game/data/data_fwd.h"

namespace eng {
class Image;
class Text;
struct Sprite;
} // namespace eng

namespace Quarnel::Skyvane::UI {

class MainMenuUI : public eng::Component {
public:
    // Shows the mute state: the speaker with its waves, or muted, struck through.
    eng::Image* m_MuteImage = nullptr;
    const eng::Sprite* SoundOnSprite = nullptr;
    const eng::Sprite* MutedSprite = nullptr;
    DataAssets::Contents* m_Contents = nullptr;
    DataAssets::DataStorage* m_DataStorage = nullptr;
    eng::Text* GoldText = nullptr;
    eng::Text* HighScoreText = nullptr;

    void start() override;
    void onEnable() override;
    void update() override;

    void BtnMute();
    void BtnSettings() {}
    // The settings screen in place of the menu, back to it after.
    void BtnOpenSettings();
    void Btn_Bikes();
    void Btn_Stages();
    void Btn_Play();
    void Btn_Rate();
    void Btn_Exit();
    // The back key's answer: the start screen, which leads to the level select and the exit.
    void BtnBack();

private:
    void tintMute();
    void writeNumbers();
};

} // namespace Quarnel::Skyvane::UI
