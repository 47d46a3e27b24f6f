#pragma once
// Starts the advertising network when the game starts. Despite its name it only initialises
// the ad network.
#include <string>

#include "engine/core/component.h"

class IAPControl : public eng::Component {
public:
    static IAPControl* MainIAPControl;

    // The game's application key with the ad network: a setting (engine/ads/ad_settings.h),
    // never logged.
    std::string AppKey;

    void awake() override;
    void start() override;
    void onDestroy() override;
};
