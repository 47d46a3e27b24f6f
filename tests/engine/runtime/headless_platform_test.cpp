/*
 * Drives the windowless platform directly to check that a quit request reaches the engine through
 * its frame loop, that opened links are recorded and logged, and that the reported network state
 * follows an environment variable.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/runtime/headless.h"

namespace {

TEST(HeadlessPlatform, QuitEndsTheLoopAndLinksAreLogged) {
    auto engine = eng::makeHeadlessEngine();
    eng::HeadlessPlatform& platform = eng::headlessPlatform(*engine);
    engine->frame();
    EXPECT_FALSE(engine->quitRequested());
    platform.quit();
    engine->frame();
    EXPECT_TRUE(engine->quitRequested());

    // Set up before the link is opened, so that the line is caught.
    eng::LogCapture log;
    EXPECT_TRUE(platform.openUrl("https://example.org/rate"));
    EXPECT_TRUE(log.contains("open url: https://example.org/rate"));
    EXPECT_EQ(platform.openedUrls.back(), "https://example.org/rate");
}

TEST(HeadlessPlatform, NetworkStateComesFromTheEnvironment) {
    struct Case {
        const char* value;
        eng::Reachability expected;
    };
    // An unknown word counts as no network, while an unset variable counts as the local one.
    const Case cases[] = {
        {"wifi", eng::Reachability::ViaLocalNetwork},  {"carrier", eng::Reachability::ViaCarrierData},
        {"none", eng::Reachability::NotReachable},     {"bogus", eng::Reachability::NotReachable},
        {nullptr, eng::Reachability::ViaLocalNetwork},
    };
    for (const Case& c : cases) {
        if (c.value) setenv("SKYVANE_NETWORK", c.value, 1);
        else unsetenv("SKYVANE_NETWORK");
        // Built anew for each case, after the variable is set.
        eng::HeadlessPlatform platform;
        EXPECT_EQ(platform.reachability(), c.expected) << (c.value ? c.value : "unset");
    }
    // The environment belongs to the whole process, so the last value must not reach later tests.
    unsetenv("SKYVANE_NETWORK");
}

} // namespace
