// The free-coins screen (the registry's add-coins screen) and the ad controllers that serve it:
// the network's start and the rewarded-video controller, with the account settings.
#include "content/palette.h"
#include "content/scenes/scenes.h"
#include "content/screens/ui_kit.h"
#include "content/templates/object_kit.h"
#include "engine/ads/ad_settings.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/free_coin_ui.h"
#include "game/ads/iap_control.h"
#include "game/ads/tapsell_plus_control.h"
#include "game/ui/ui_control.h"

namespace Quarnel::Skyvane::Content {

namespace {
using eng::TextAnchor;
using eng::Vec2;
using namespace Anchor;
} // namespace

// Builds the screen in its offer state and leaves it hidden. It returns the controller, not the
// object, because placeShops needs both: the object for the registry and the controller for
// placeAdControllers.
UI::FreeCoinUI& placeFreeCoinScreen(const SceneContext& s, eng::GameObject& root) {
    eng::Engine& e = s.engine;
    eng::GameObject& o = makeScreen(e, root, UI::screenRow("AddCoinUI"));
    backdrop(e, o, eng::Color{0.0f, 0.0f, 0.05f, 0.8f});
    auto& ui = o.addComponent<UI::FreeCoinUI>();
    ui.m_DataStorage = &s.data;
    localize(label(e, o, "Heading", "FREE COINS", {kCentre, {0.0f, 230.0f}, {600.0f, 80.0f}}, 64, TextAnchor::MiddleCenter,
          Palette::kGold), "FREE_COINS");
    picture(e, o, "Gold", s.lib.looks.art.goldHeap, {kCentre, {0.0f, 110.0f}, {150.0f, 150.0f}});
    // The three offer lines and the watch button are handed over as game objects, not as texts or
    // buttons, so each can be switched on and off as a whole.
    ui.m_TxtVideo1 = &localize(label(e, o, "TxtVideo1", "Watch a short video", {kCentre, {0.0f, 10.0f}, {600.0f, 44.0f}}, 36,
                            TextAnchor::MiddleCenter, Palette::kWhite), "VIDEO_1").gameObject();
    ui.m_TxtVideo2 = &localize(label(e, o, "TxtVideo2", "to the end", {kCentre, {0.0f, -36.0f}, {600.0f, 44.0f}}, 36,
                            TextAnchor::MiddleCenter, Palette::kWhite), "VIDEO_2").gameObject();
    ui.m_TxtVideo3 = &localize(label(e, o, "TxtVideo3", "and earn 100 gold", {kCentre, {0.0f, -82.0f}, {600.0f, 44.0f}}, 36,
                            TextAnchor::MiddleCenter, Palette::kGold), "VIDEO_3").gameObject();
    ui.m_WatchVideoBtn = &localize(button(e, o, "BtnWatchVideo", "WATCH VIDEO", {kCentre, {0.0f, -180.0f}, {320.0f, 80.0f}},
                                 ENG_HANDLER(ui, UI::FreeCoinUI, Btn_WatchVideo)), "WATCH_VIDEO").gameObject();
    // The thanks share the offer's space: centred at -30 and 60 high, they cover 0 to -60, where
    // the second offer line stands at -36. The two must not be active together.
    eng::GameObject& congrats = localize(label(e, o, "TxtCongrats", "Well done! 100 gold is yours",
                                      {kCentre, {0.0f, -30.0f}, {600.0f, 60.0f}}, 38, TextAnchor::MiddleCenter,
                                      Palette::kGold), "FREE_COINS_PAID").gameObject();
    ui.m_TxtCongrats = &congrats;
    // OK sits at -180, on the same spot as WATCH VIDEO, so only one of the two can be up at a
    // time.
    eng::GameObject& ok = localize(button(e, o, "BtnOk", "OK", {kCentre, {0.0f, -180.0f}, {240.0f, 80.0f}},
                                 ENG_HANDLER(ui, UI::FreeCoinUI, Btn_Back)), "OK").gameObject();
    ui.m_OkBtn = &ok;
    // First shown as an offer.
    congrats.setActive(false);
    ok.setActive(false);
    mirrorInRtl(localize(button(e, o, "BtnBack", "BACK", {kTopLeft, {20.0f, -20.0f}, {160.0f, 64.0f}},
                                ENG_HANDLER(ui, UI::FreeCoinUI, Btn_Back)),
                         "BACK"));
    // Escape, BACK and OK all run Btn_Back, so leaving takes the same path in either state.
    bindKey(o, eng::Key::Escape, ENG_HANDLER(ui, UI::FreeCoinUI, Btn_Back));
    o.setActive(false);
    return ui;
}

// Takes the free-coins controller by reference, so that screen has to be built first. The video
// controller keeps its address.
void placeAdControllers(const SceneContext& s, UI::FreeCoinUI& freeCoins) {
    eng::Engine& e = s.engine;
    const eng::AdSettings* found = e.assets().find<eng::AdSettings>();
    // Without an AdSettings asset the defaults of the type are used. The settings are copied, so
    // nothing below depends on the asset pointer.
    const eng::AdSettings settings = found ? *found : eng::AdSettings{};
    e.createObject("IAPControl").addComponent<IAPControl>().AppKey = settings.appKey;
    auto& ads = e.createObject("TapsellPlusControl").addComponent<TapsellPlusControl>();
    ads.Video_FreeCoin_ZONE_ID = settings.freeCoinZoneId;
    ads.m_FreeCoinUI = &freeCoins;
    ads.m_Contents = &s.contents;
    ads.m_DataStorage = &s.data;
}

// Fills the registry's shop entries and hides the order they need: the free-coins screen first,
// then the ad controllers that point at it.
void placeShops(const SceneContext& s, UI::UIControl& registry, eng::GameObject& root) {
    registry.m_BikesUI = &placeBikeShop(s, root);
    registry.m_StagesUI = &placeStageShop(s, root);
    UI::FreeCoinUI& freeCoins = placeFreeCoinScreen(s, root);
    registry.m_AddCoinUI = &freeCoins.gameObject();
    placeAdControllers(s, freeCoins);
}

} // namespace Quarnel::Skyvane::Content
