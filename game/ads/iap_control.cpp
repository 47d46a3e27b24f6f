/*
 * Hands the application key to the engine's ad network when the component starts and logs how that
 * went, while a static pointer gives access to the latest instance to wake.
 */
#include "game/ads/iap_control.h"

#include <string>

#include "engine/ads/ad_network.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

IAPControl* IAPControl::MainIAPControl = nullptr;

void IAPControl::awake() { MainIAPControl = this; }

void IAPControl::start() {
    eng::AdNetwork* ads = engine().findModule<eng::AdNetwork>();
    if (!ads) {
        eng::logError("IAPControl: this engine has no ad network");
        return;
    }
    ads->initialize(
        *this, AppKey,
        [](std::string_view network) { eng::logInfo(std::string(network) + " Initialized Successfully."); },
        [](const eng::AdInitError& error) { eng::logInfo(error.text()); });
}

void IAPControl::onDestroy() {
    // A newer instance may already have taken the pointer, and must keep it.
    if (MainIAPControl == this) MainIAPControl = nullptr;
}
