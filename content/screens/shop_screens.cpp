// The bike shop and the stage shop: one item a page between two arrows, page bullets below,
// the price panel while the item is locked, the banked gold with its add-coins button, and back.
#include <string>

#include "content/palette.h"
#include "content/scenes/scenes.h"
#include "content/screens/ui_kit.h"
#include "content/templates/object_kit.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/contents.h"
#include "game/ui/bikes_ui.h"
#include "game/ui/coin_panel.h"
#include "game/ui/stages_ui.h"
#include "game/ui/ui_control.h"

namespace Quarnel::Skyvane::Content {

namespace {

using eng::TextAnchor;
using eng::Vec2;
using namespace Anchor;
using namespace Quarnel::Skyvane::UI;

constexpr eng::Color kPanel{0.02f, 0.03f, 0.08f, 0.72f};
// The page arrows: their size and their inset from the screen's sides.
constexpr Vec2 kArrowSize{96.0f, 120.0f};
constexpr float kArrowInset = 24.0f;

// What both shops' pages are made of.
struct ShopParts {
    // Index 0 is the left arrow and index 1 the right. The struct merely points at widgets that
    // belong to the screen, so it can be dropped once its pointers are copied into the shop.
    std::array<eng::Image*, 2> arrows{};
    // One bullet for each item, in item order, so a page number is also an index here.
    std::vector<eng::Image*> bullets;
    eng::Text* title = nullptr;
    eng::Text* gold = nullptr;
    eng::Text* price = nullptr;
    eng::GameObject* panel = nullptr;
};

// An arrow button: its image is the arrow the page hides on the first or last page.
eng::Image& arrowButton(eng::Engine& e, eng::GameObject& screen, const char* name, const eng::Sprite& sprite,
                        Vec2 anchor, float dx, eng::ClickHandler onClick) {
    eng::Image& image = picture(e, screen, name, sprite, {anchor, {dx, 0.0f}, kArrowSize});
    image.color = Palette::kRailGlow;
    image.gameObject().addComponent<eng::Button>().bind(std::move(onClick));
    return image;
}

// The banked gold at the top right, with the add-coins button beside it.
eng::Text& goldPanel(const SceneContext& s, eng::GameObject& screen, eng::ClickHandler addCoins) {
    eng::Engine& e = s.engine;
    eng::GameObject& panel = makeChild(e, screen, "CoinPanel");
    // With the back button, the top row of a 652-unit-wide portrait screen; the heading is under it.
    place(panel, {kTopRight, {-16.0f, -16.0f}, {250.0f, kMinTouch + 8.0f}});
    mirrorInRtl(panel); // opposite the back button, which mirrors too
    panel.addComponent<eng::Image>().color = kPanel;
    picture(e, panel, "CoinIcon", s.lib.looks.coinSprite, {kLeft, {8.0f, 0.0f}, {44.0f, 44.0f}});
    eng::Text& gold = label(e, panel, "GoldText", "0", {kLeft, {58.0f, 0.0f}, {104.0f, 60.0f}}, 34,
                            TextAnchor::MiddleLeft, Palette::kGold);
    button(e, panel, "BtnAddCoin", "+", {kRight, {-4.0f, 0.0f}, {kMinTouch, kMinTouch}}, std::move(addCoins));
    auto& coins = panel.addComponent<CoinPanel>();
    coins.m_CoinAmount = &gold;
    coins.m_Contents = &s.contents;
    coins.m_DataStorage = &s.data;
    return gold;
}

// A shop's buttons, bound to its handlers.
struct ShopHandlers {
    // The shops fill this with designated initialisers, which must follow the declaration order;
    // reordering these members breaks both calls.
    eng::ClickHandler back, left, right, unlock, addCoins;
};

// Title, bullets, gold, price panel and arrows of a shop page.
ShopParts shopPage(const SceneContext& s, eng::GameObject& screen, const char* heading, std::size_t items,
                   ShopHandlers h, float pageY) {
    eng::Engine& e = s.engine;
    const ScreenArt& art = s.lib.looks.art;
    ShopParts p;
    bindKey(screen, eng::Key::Escape, h.back);
    mirrorInRtl(localize(
        button(e, screen, "BtnBack", "BACK", {kTopLeft, {16.0f, -16.0f}, {130.0f, 64.0f}}, std::move(h.back)), "BACK"));
    // The heading's key is its English text.
    localize(onScene(label(e, screen, "Heading", heading, {kTop, {0.0f, -104.0f}, {150.0f, 56.0f}}, 36,
                           TextAnchor::MiddleCenter, Palette::kRailGlow)),
             heading);
    p.title = &onScene(label(e, screen, "Title", "", {kTop, {0.0f, -166.0f}, {600.0f, 70.0f}}, 56,
                             TextAnchor::MiddleCenter, Palette::kWhite));
    p.gold = &goldPanel(s, screen, std::move(h.addCoins));
    p.arrows[0] = &arrowButton(e, screen, "BtnLeft", art.arrowLeft, kLeft, kArrowInset, std::move(h.left));
    p.arrows[1] = &arrowButton(e, screen, "BtnRight", art.arrowRight, kRight, -kArrowInset, std::move(h.right));

    eng::GameObject& bullets = makeChild(e, screen, "Bullets");
    place(bullets, {kBottom, {0.0f, 24.0f}, {40.0f * static_cast<float>(items), 32.0f}});
    for (std::size_t i = 0; i < items; ++i) {
        const float x = 40.0f * static_cast<float>(i) + 4.0f;
        p.bullets.push_back(&picture(e, bullets, "Bullet" + std::to_string(i), art.bulletOff,
                                     {{0.0f, 0.5f}, {x, 0.0f}, {28.0f, 28.0f}}));
    }

    eng::GameObject& panel = makeChild(e, screen, "UnlockPanel");
    place(panel, {kBottom, {0.0f, pageY}, {420.0f, 84.0f}});
    panel.addComponent<eng::Image>().color = kPanel;
    picture(e, panel, "CoinIcon", s.lib.looks.coinSprite, {kLeft, {14.0f, 0.0f}, {48.0f, 48.0f}});
    p.price = &label(e, panel, "UnlockPrice", "0", {kLeft, {72.0f, 0.0f}, {150.0f, 64.0f}}, 40, TextAnchor::MiddleLeft,
                     Palette::kGold);
    localize(button(e, panel, "BtnUnlock", "UNLOCK", {kRight, {-12.0f, 0.0f}, {180.0f, 64.0f}}, std::move(h.unlock)), "UNLOCK");
    p.panel = &panel;
    return p;
}

// The fields both shops share.
template <class Shop>
void wire(const SceneContext& s, Shop& shop, const ShopParts& p) {
    // Works for any shop type that has fields of these names. The bullets and title are named
    // differently in the two shops, so each caller sets those itself.
    shop.Arrows = p.arrows;
    shop.m_GoldText = p.gold;
    shop.m_UnlockPrice = p.price;
    shop.m_UnlockPanel = p.panel;
    // Index 0 is the plain bullet and index 1 the marked one.
    shop.m_BulletImages = {&s.lib.looks.art.bulletOff, &s.lib.looks.art.bulletOn};
    shop.m_Contents = &s.contents;
    shop.m_DataStorage = &s.data;
}

} // namespace

eng::GameObject& placeBikeShop(const SceneContext& s, eng::GameObject& root) {
    eng::Engine& e = s.engine;
    eng::GameObject& o = makeScreen(e, root, UI::screenRow("BikesUI"));
    auto& shop = o.addComponent<BikesUI>();
    const ShopParts p = shopPage(s, o, "BIKES", s.contents.m_PlayerBikes.size(),
                                 {.back = ENG_HANDLER(shop, BikesUI, Btn_Back),
                                  .left = ENG_HANDLER(shop, BikesUI, BtnLeft),
                                  .right = ENG_HANDLER(shop, BikesUI, BtnRight),
                                  .unlock = ENG_HANDLER(shop, BikesUI, Btn_Unlock),
                                  .addCoins = ENG_HANDLER(shop, BikesUI, BtnAddCoin)},
                                 70.0f);
    wire(s, shop, p);
    shop.BikeBullets = p.bullets;
    shop.BikeTitle = p.title;
    o.setActive(false);
    return o;
}

eng::GameObject& placeStageShop(const SceneContext& s, eng::GameObject& root) {
    eng::Engine& e = s.engine;
    eng::GameObject& o = makeScreen(e, root, UI::screenRow("StagesUI"));
    backdrop(e, o, eng::Color{0.0f, 0.0f, 0.04f, 0.55f});
    auto& shop = o.addComponent<StagesUI>();
    shop.StageIcon =
        &picture(e, o, "StageIcon", s.lib.looks.stages[0].icon, {{0.5f, 0.5f}, {0.0f, -50.0f}, {400.0f, 240.0f}});
    // Between the arrows on a narrow screen (it keeps its aspect), full size on a wide one.
    auto& icon = *shop.StageIcon->gameObject().getComponent<eng::RectTransform>();
    icon.anchorMin.x = 0.0f;
    icon.anchorMax.x = 1.0f;
    icon.sizeDelta.x = -2.0f * (kArrowInset + kArrowSize.x + 8.0f);
    const ShopParts p = shopPage(s, o, "STAGES", s.contents.m_Stages.size(),
                                 {.back = ENG_HANDLER(shop, StagesUI, BtnBack),
                                  .left = ENG_HANDLER(shop, StagesUI, BtnLeft),
                                  .right = ENG_HANDLER(shop, StagesUI, BtnRight),
                                  .unlock = ENG_HANDLER(shop, StagesUI, Btn_Unlock),
                                  .addCoins = ENG_HANDLER(shop, StagesUI, BtnAddCoin)},
                                 64.0f);
    wire(s, shop, p);
    shop.StageBullets = p.bullets;
    shop.StageTitle = p.title;
    o.setActive(false);
    return o;
}

} // namespace Quarnel::Skyvane::Content
