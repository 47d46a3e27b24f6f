#pragma once
// A scene with the shops, the free-coins screen and its ad controllers over a bike on show,
// on a headless engine with the local test network.
#include "content/library.h"
#include "content/scenes/scenes.h"
#include "content/screens/ui_kit.h"
#include "engine/ads/local_ad_network.h"
#include "engine/runtime/headless.h"
#include "engine/storage/storage_module.h"
#include "game/ads/free_coin_ui.h"
#include "game/ads/tapsell_plus_control.h"
#include "game/bike/bike.h"
#include "game/ui/bikes_ui.h"
#include "game/ui/stages_ui.h"
#include "game/ui/ui_control.h"
#include "ui_fixture.h"

namespace ui_test {

struct ShopFixture : ContentFixture {
    eng::LocalAdNetwork& ads = *eng::headlessAds(*engine);
    // Whether the scene stands a bike on show before the shop opens.
    bool showcase = true;

    void loadShops() {
        engine->scenes().add("Shops", [this](eng::Engine& e) {
            namespace C = Quarnel::Skyvane::Content;
            const C::SceneContext s{e, *C::findLibrary(e), contents(), data()};
            C::placeDataLoader(s);
            C::placeAudio(s);
            eng::GameObject& root = e.createObject("UI");
            auto& registry = root.addComponent<Quarnel::Skyvane::UI::UIControl>();
            registry.m_MainMenuUI = &C::makeScreen(e, root, Quarnel::Skyvane::UI::screenRow("MainMenuUI"));
            C::placeShops(s, registry, root);
            if (showcase) e.instantiate(*contents().m_PlayerBikes[0].m_Prefab).transform().setPosition({0, -5, 0});
        });
        load("Shops");
    }
    Quarnel::Skyvane::UI::UIControl& registry() const { return *Quarnel::Skyvane::UI::UIControl::Current(); }
    template <class Screen>
    Screen& screen(const eng::Ref<eng::GameObject>& o) const {
        return *o.get()->getComponent<Screen>();
    }
    Quarnel::Skyvane::UI::BikesUI& bikes() const { return screen<Quarnel::Skyvane::UI::BikesUI>(registry().m_BikesUI); }
    Quarnel::Skyvane::UI::StagesUI& stages() const {
        return screen<Quarnel::Skyvane::UI::StagesUI>(registry().m_StagesUI);
    }
    Quarnel::Skyvane::UI::FreeCoinUI& freeCoins() const {
        return screen<Quarnel::Skyvane::UI::FreeCoinUI>(registry().m_AddCoinUI);
    }
    // Shows a registry screen and runs a frame, so its start hook builds its first page.
    void open(const eng::Ref<eng::GameObject>& o) {
        o.get()->setActive(true);
        engine->frame();
    }
    bool shown(const eng::Ref<eng::GameObject>& o) const { return o.get() && o.get()->activeSelf(); }
    int stored(const std::string& key) const { return engine->module<eng::Storage>().store().getInt(key, -1); }
    std::size_t oneShots(const char* clip) const { return sound().count(eng::AudioEvent::Kind::OneShot, clip); }
};

} // namespace ui_test
