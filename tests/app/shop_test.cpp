// The shops from the command line: a headless run of the menu taps its way to three free-coin
// videos, buys the second bike with exactly its price and rides off with it chosen.
#include <string>

#include "app_paths.h"
#include "presser.h"
#include "process.h"

namespace {

// Long enough for the request and the whole test video.
constexpr int kVideoFrames = 7 * 60;
constexpr int kTap = 20;

} // namespace

TEST(AppShops, FreeCoinVideosPayForABikeBoughtByTappingTheTracedButtons) {
    const apptest::ScratchDir dir("shop");
    apptest::Presser p({apptest::kSkyvane, "--headless", "--scene", "MainMenu", "--seed", "1"}, dir);
    // Past the menu buttons' entrance.
    ASSERT_TRUE(p.press("MainMenuUI.Btn_Bikes", 90));
    for (int video = 0; video < 3; ++video) {
        ASSERT_TRUE(p.press("BikesUI.BtnAddCoin", kTap));
        ASSERT_TRUE(p.press("FreeCoinUI.Btn_WatchVideo", kTap));
        ASSERT_TRUE(p.press("FreeCoinUI.Btn_Back", kVideoFrames));
    }
    ASSERT_TRUE(p.press("BikesUI.BtnRight", kTap));
    ASSERT_TRUE(p.press("BikesUI.Btn_Unlock", kTap));
    ASSERT_TRUE(p.press("BikesUI.Btn_Back", kTap));
    ASSERT_EQ(p.finish(kTap, {"--data-dir", dir + "/data"}), 0) << apptest::readFile(dir + "/run.log");

    const std::string listing = dir + "/store.txt";
    ASSERT_EQ(apptest::run({apptest::kSkyvane, "--print-store", "--data-dir", dir + "/data"}, 30.0, listing), 0);
    const std::string store = apptest::readFile(listing);
    // Three videos paid exactly the second bike's price.
    for (const char* line : {"Gold=0\n", "Bikenum=1\n", "m_BikeUnlocked_1=1\n", "m_BikeUnlocked_2=0\n"}) {
        EXPECT_NE(store.find(line), std::string::npos) << line << " in\n" << store << "script:\n" << p.script();
    }
}
