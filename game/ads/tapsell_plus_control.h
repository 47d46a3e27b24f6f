#pragma once
// The ad controller: requests the free-coins rewarded video, shows it, and credits 100 gold
// when the network reports the reward. Callers reach it through MainTapsellPlusControl.
#include <string>

#include "engine/ads/ad_settings.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/data/data_fwd.h"

namespace eng {
class AdNetwork;
}
namespace Quarnel::Skyvane::UI {
class FreeCoinUI;
}

class TapsellPlusControl : public eng::Component {
public:
    static constexpr int kFreeCoinReward = 100;

    static TapsellPlusControl* MainTapsellPlusControl;

    // The ad network's zone of the free-coins video; a setting, never logged in full.
    std::string Video_FreeCoin_ZONE_ID = eng::kLocalTestZoneId;
    eng::Ref<Quarnel::Skyvane::UI::FreeCoinUI> m_FreeCoinUI;
    // The last rewarded-video response; each response overwrites it.
    std::string _responseIdFreeCoin;
    Quarnel::Skyvane::DataAssets::Contents* m_Contents = nullptr;
    Quarnel::Skyvane::DataAssets::DataStorage* m_DataStorage = nullptr;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void Request_Video_FreeCoin();
    void ShowFreeCoinAd();
    void SeenVideoFreeCoin();
    // Offer or congratulation, by the player data's m_ResetAddCoinUI.
    void ResetFreeCoinUI();

private:
    eng::AdNetwork* network();
};
