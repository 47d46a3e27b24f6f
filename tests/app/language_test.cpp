// The language through the command line: a tap on the language button switches and logs it,
// the choice is saved, and the next start with the same data folder is in that language.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app_paths.h"
#include "process.h"

namespace {

constexpr const char* kScene = "StartMenu";
constexpr const char* kHandler = "\"handler\":\"LanguageSwitcher.SelectNextLanguage\",\"rect\":[";

// The centre of the language button in the trace's last frame, in window pixels.
bool buttonCentre(const std::string& trace, int& x, int& y) {
    const auto at = trace.rfind(kHandler);
    if (at == std::string::npos) return false;
    float r[4] = {};
    if (std::sscanf(trace.c_str() + at + std::char_traits<char>::length(kHandler), "%f,%f,%f,%f", &r[0], &r[1], &r[2],
                    &r[3]) != 4) {
        return false;
    }
    x = static_cast<int>(r[0] + r[2] / 2);
    y = static_cast<int>(r[1] + r[3] / 2);
    return true;
}

TEST(AppLanguage, ATapSwitchesToPersianWhichTheNextStartKeeps) {
    const apptest::ScratchDir dir("language");
    const std::string data = dir + "/data";
    const std::string first = dir + "/first.jsonl";
    // The start screen's buttons have grown in after a second.
    ASSERT_EQ(apptest::run({apptest::kSkyvane, "--headless", "--frames", "60", "--scene", kScene, "--size", "720x1560",
                            "--data-dir", data, "--trace", first},
                           60.0, dir + "/first.log"),
              0);
    const std::string firstTrace = apptest::readFile(first);
    EXPECT_NE(firstTrace.find("\"lang\":\"EN\""), std::string::npos);
    int x = 0, y = 0;
    ASSERT_TRUE(buttonCentre(firstTrace, x, y)) << firstTrace.substr(0, 2000);

    const std::string input = dir + "/tap.txt";
    std::ofstream(input) << "60 touch-down " << x << " " << y << "\n62 touch-up\n";
    const std::string log = dir + "/tap.log";
    ASSERT_EQ(apptest::run({apptest::kSkyvane, "--headless", "--frames", "70", "--scene", kScene, "--size", "720x1560",
                            "--data-dir", data, "--input", input, "--log", log},
                           60.0, dir + "/tap.out"),
              0);
    EXPECT_NE(apptest::readFile(log).find("Language switched to FA"), std::string::npos) << apptest::readFile(log);

    const std::string listing = dir + "/store.txt";
    ASSERT_EQ(apptest::run({apptest::kSkyvane, "--print-store", "--data-dir", data}, 60.0, listing), 0);
    EXPECT_NE(apptest::readFile(listing).find("CURRENT_LANGUAGE=FA"), std::string::npos) << apptest::readFile(listing);

    const std::string again = dir + "/again.jsonl";
    ASSERT_EQ(apptest::run({apptest::kSkyvane, "--headless", "--frames", "2", "--scene", kScene, "--data-dir", data,
                            "--trace", again},
                           60.0, dir + "/again.log"),
              0);
    const std::string againTrace = apptest::readFile(again);
    EXPECT_NE(againTrace.find("\"lang\":\"FA\""), std::string::npos);
    EXPECT_EQ(againTrace.find("\"lang\":\"EN\""), std::string::npos);
}

} // namespace
