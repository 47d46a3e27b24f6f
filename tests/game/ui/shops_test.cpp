/*
 * Drives the bike shop, the stage shop and the free-coins screen by calling their button methods
 * directly, then checks the page, the widgets, the player data, the stored values and the sounds.
 * The scene tests load the scene first, then set up the player data, then open a screen, because
 * the first page is built from that data. Checks on replaced models come after one more frame. The
 * last test calls the paging helpers without any scene.
 */
#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/storage/memory_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/contents.h"
#include "game/ui/shop_page.h"
#include "shop_fixture.h"

using Quarnel::Skyvane::UI::BikesUI;
using Quarnel::Skyvane::UI::StagesUI;

namespace {

struct Shops : ui_test::ShopFixture {
    // The count runs from the start of the store's life, so tests take it before an action and
    // compare afterwards. The cast is unchecked and needs the headless engine's store to be a
    // MemoryStore.
    int flushes() const {
        return static_cast<eng::MemoryStore&>(engine->module<eng::Storage>().store()).flushCount();
    }
    bool arrowShown(const std::array<eng::Image*, 2>& arrows, int i) const {
        return arrows[static_cast<std::size_t>(i)]->gameObject().activeSelf();
    }
    // The bullet of the page on show is the only one with the "on" sprite.
    int litBullet(const std::vector<eng::Image*>& bullets) const {
        // Stays -1 when no bullet is lit, which no page index equals, so a missing bullet fails
        // the caller's check too.
        int lit = -1;
        for (std::size_t i = 0; i < bullets.size(); ++i) {
            if (bullets[i]->sprite.name == "BulletOn") {
                EXPECT_EQ(lit, -1) << "two bullets lit";
                lit = static_cast<int>(i);
            }
        }
        return lit;
    }
    // Null when there is no current bike. Tests compare this pointer with shellOf(), so the model
    // must use the library's own mesh, not an equal copy.
    const eng::Mesh* shownShell() const {
        Bike* b = Bike::CurrentPlayerBike;
        return b ? static_cast<eng::MeshRenderer*>(b->MainRenderer)->mesh().get() : nullptr;
    }
    const eng::Mesh* shellOf(int bike) const {
        return Quarnel::Skyvane::Content::findLibrary(*engine)->meshes.bikeShells[static_cast<std::size_t>(bike)].get();
    }
};

} // namespace

TEST_F(Shops, TheBikeShopOpensOnTheSelectedBikeAndTheNextArrowStopsAtTheLast) {
    loadShops();
    // Set before the screen opens: the first page follows Bikenum, and bike 2 is unlocked here so
    // that no price panel shows.
    data().Bikenum = 2;
    data().m_BikeUnlocked = {true, false, true, false};
    open(registry().m_BikesUI);
    BikesUI& shop = bikes();
    EXPECT_EQ(shop.m_BikeNumber, 2);
    EXPECT_EQ(litBullet(shop.BikeBullets), 2);
    EXPECT_EQ(shop.BikeTitle->text, contents().m_PlayerBikes[2].m_TitleFarsi);
    EXPECT_FALSE(shown(shop.m_UnlockPanel));

    // From page 2 of 0 to 3 this reaches the last page, whose bike is locked, so the panel appears
    // with its price.
    shop.BtnRight();
    EXPECT_EQ(shop.m_BikeNumber, 3);
    EXPECT_TRUE(shown(shop.m_UnlockPanel));
    EXPECT_EQ(shop.m_UnlockPrice->text, std::to_string(contents().m_PlayerBikes[3].m_Price));
    engine->frame();
    const Bike* before = Bike::CurrentPlayerBike;
    sound().clearEvents();
    // Page 3 of 4, next: the page stays, the same model is made again, the sound plays.
    shop.BtnRight();
    EXPECT_EQ(shop.m_BikeNumber, 3);
    EXPECT_NE(Bike::CurrentPlayerBike, before);
    EXPECT_EQ(oneShots("Button1"), 1u);
    EXPECT_TRUE(arrowShown(shop.Arrows, 0));
    EXPECT_FALSE(arrowShown(shop.Arrows, 1));
    // The count needs this frame: each page change made a new model, and only the latest may
    // remain under that name.
    engine->frame();
    EXPECT_EQ(liveNamed(contents().m_PlayerBikes[3].m_Prefab->name), 1u) << "the replaced models are gone";
    EXPECT_EQ(shownShell(), shellOf(3));

    // And the previous arrow stops at the first page.
    for (int i = 0; i < 5; ++i) shop.BtnLeft();
    // Three presses lead from 3 to 0; the other two must leave the page at 0.
    EXPECT_EQ(shop.m_BikeNumber, 0);
    EXPECT_FALSE(arrowShown(shop.Arrows, 0));
    EXPECT_TRUE(arrowShown(shop.Arrows, 1));
}

TEST_F(Shops, BuyingTakesExactlyThePriceAndSavesButOnlyBackSelects) {
    loadShops();
    const int price = contents().m_PlayerBikes[1].m_Price;
    // One coin below the price, to test the boundary from both sides: price - 1 buys nothing, and
    // exactly the price buys and leaves 0.
    data().Gold = price - 1;
    open(registry().m_BikesUI);
    BikesUI& shop = bikes();
    shop.BtnRight();
    const int flushesBefore = flushes();
    sound().clearEvents();
    // One short: nothing happens, not even a sound.
    shop.Btn_Unlock();
    EXPECT_EQ(data().Gold, price - 1);
    EXPECT_FALSE(data().m_BikeUnlocked[1]);
    EXPECT_TRUE(shown(shop.m_UnlockPanel));
    EXPECT_EQ(flushes(), flushesBefore);
    EXPECT_EQ(sound().events().size(), 0u);

    data().Gold = price;
    shop.Btn_Unlock();
    EXPECT_EQ(data().Gold, 0);
    EXPECT_TRUE(data().m_BikeUnlocked[1]);
    EXPECT_FALSE(shown(shop.m_UnlockPanel));
    EXPECT_EQ(oneShots("BikeImpact1"), 1u);
    // The gold and the unlock flag are saved with a single flush. stored() gives -1 for a missing
    // key, so the 0 below proves that Gold was really written.
    EXPECT_EQ(flushes(), flushesBefore + 1);
    EXPECT_EQ(stored("Gold"), 0);
    EXPECT_EQ(stored("m_BikeUnlocked_1"), 1);
    EXPECT_EQ(data().Bikenum, 0) << "buying does not select";
    // Bought already: a second press does nothing.
    shop.Btn_Unlock();
    EXPECT_EQ(flushes(), flushesBefore + 1);

    // The page is still bike 1, now owned, so leaving makes it the selected bike and stores it.
    shop.Btn_Back();
    EXPECT_EQ(data().Bikenum, 1);
    EXPECT_EQ(stored("Bikenum"), 1);
    EXPECT_FALSE(shown(registry().m_BikesUI));
    EXPECT_TRUE(shown(registry().m_MainMenuUI));
}

TEST_F(Shops, LeavingOnALockedBikeRestoresTheSelectedModelAndSavesNothing) {
    loadShops();
    open(registry().m_BikesUI);
    BikesUI& shop = bikes();
    // Two steps lead to bike 2, which the starting data leaves locked. Back must then return both
    // the page and the model to bike 0.
    shop.BtnRight();
    shop.BtnRight();
    const int flushesBefore = flushes();
    shop.Btn_Back();
    EXPECT_EQ(shop.m_BikeNumber, 0);
    EXPECT_EQ(data().Bikenum, 0);
    EXPECT_EQ(flushes(), flushesBefore);
    EXPECT_TRUE(shown(registry().m_MainMenuUI));
    engine->frame();
    EXPECT_EQ(shownShell(), shellOf(0));
}

TEST_F(Shops, WithoutABikeOnShowThePageStillShowsTheBike) {
    // Must come before loadShops(), since the scene builder reads it while the scene loads.
    showcase = false;
    loadShops();
    // Capturing starts after the scene has loaded, so only errors from opening the shop count.
    eng::LogCapture log;
    open(registry().m_BikesUI);
    EXPECT_NE(Bike::CurrentPlayerBike, nullptr);
    EXPECT_EQ(ui_test::errorCount(log), 0u) << ui_test::errorsOf(log);
}

TEST_F(Shops, TheStageShopOpensOnTheFirstStageAndKeepsALockedPageForTheNextVisit) {
    loadShops();
    // Stage 2 is selected, yet the shop opens on page 0; unlike the bike shop, it does not start
    // from the selection.
    data().Stage = 2;
    data().m_StageUnlocked = {true, false, true, false};
    open(registry().m_StagesUI);
    StagesUI& shop = stages();
    EXPECT_EQ(shop.StageNum, 0);
    EXPECT_EQ(shop.StageIcon->sprite.texture, contents().m_Stages[0].m_Icon->texture);
    EXPECT_EQ(litBullet(shop.StageBullets), 0);
    shop.BtnRight();
    EXPECT_EQ(shop.StageTitle->text, contents().m_Stages[1].m_TitleFarsi);
    EXPECT_TRUE(shown(shop.m_UnlockPanel));
    const int flushesBefore = flushes();
    // Page 1 is locked, so Back keeps Stage at 2 and flushes nothing. The shop stays on page 1, as
    // the second opening shows.
    shop.BtnBack();
    EXPECT_EQ(data().Stage, 2);
    EXPECT_EQ(flushes(), flushesBefore);
    open(registry().m_StagesUI);
    EXPECT_EQ(shop.StageNum, 1);

    // Page 2 is unlocked, so Back selects it. Stage was already 2 in memory, so the stored value
    // is what shows the save.
    shop.BtnRight();
    shop.BtnBack();
    EXPECT_EQ(data().Stage, 2);
    EXPECT_EQ(stored("Stage"), 2);
}

TEST_F(Shops, AddCoinsRemembersWhichShopOpenedIt) {
    loadShops();
    open(registry().m_BikesUI);
    sound().clearEvents();
    bikes().BtnAddCoin();
    EXPECT_EQ(sound().events().size(), 0u) << "from the bike shop it plays nothing";
    EXPECT_FALSE(data().m_StageUISent);
    EXPECT_FALSE(shown(registry().m_BikesUI));
    EXPECT_TRUE(shown(registry().m_AddCoinUI));
    // Gives the newly shown free-coins screen a frame for its start hook before its Back button is
    // used.
    engine->frame();
    // Back follows m_StageUISent: false returns to the bike shop, true to the stage shop.
    freeCoins().Btn_Back();
    EXPECT_TRUE(shown(registry().m_BikesUI));

    // Closes the bike shop first, so that the last check can tell whether the free-coins screen
    // wrongly reopened it.
    bikes().Btn_Back();
    open(registry().m_StagesUI);
    sound().clearEvents();
    stages().BtnAddCoin();
    EXPECT_EQ(oneShots("Button1"), 1u);
    EXPECT_TRUE(data().m_StageUISent);
    engine->frame();
    freeCoins().Btn_Back();
    EXPECT_TRUE(shown(registry().m_StagesUI));
    EXPECT_FALSE(shown(registry().m_BikesUI));
}

TEST(ShopPage, ArrowsAndClampsForOneItemAndOutsideTheList) {
    // A single item: page 0 hides the previous arrow, shows the next, and next stays on 0.
    EXPECT_EQ(Quarnel::Skyvane::UI::clampedPage(0, 1, 1), 0);
    // The arguments are page, step and count: 0 - 1 is held at 0, and 3 + 1 is held at 3, the last
    // index of four.
    EXPECT_EQ(Quarnel::Skyvane::UI::clampedPage(0, -1, 4), 0);
    EXPECT_EQ(Quarnel::Skyvane::UI::clampedPage(3, 1, 4), 3);
    auto engine = eng::makeHeadlessEngine();
    auto& prev = engine->createObject("Prev").addComponent<eng::Image>();
    auto& next = engine->createObject("Next").addComponent<eng::Image>();
    Quarnel::Skyvane::UI::showArrows({&prev, &next}, 0, 1);
    EXPECT_FALSE(prev.gameObject().activeSelf());
    EXPECT_TRUE(next.gameObject().activeSelf());
    // An index past the unlock flags reads as locked instead of reading past them.
    EXPECT_FALSE(Quarnel::Skyvane::UI::unlockedAt({true, true, true, true}, 4));
    // With no flags at all, even index 0 is past the end and reads as locked.
    EXPECT_FALSE(Quarnel::Skyvane::UI::unlockedAt({}, 0));
}
