/*
 * Exercises the local test ad network on a headless engine: initialise, request a video by zone,
 * show it by response id, then advance frames and look at which callbacks came and in what order.
 * The rig turns each callback into a line of text in one shared list, so an expectation covers
 * order and count together. Nothing is answered inside a call, which is why frames must be run
 * before the list is read. The later cases cover failures, a destroyed callback target, a scene
 * change, the network that is switched off, and the settings read from the environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ads/ad_settings.h"
#include "engine/ads/local_ad_network.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/runtime/headless.h"
#include "engine/ui/button.h"

namespace {

// Callbacks are registered against a component, so an empty one is enough; destroying its object
// is how a gone target is produced.
struct Owner : eng::Component {};

// A headless engine with the test network and a component that asks it for videos; every
// callback appends what it saw to `events`.
struct Rig {
    // Must stay the first member: members initialise in declaration order, and both `ads` and
    // `owner` are built from `*engine`. The dereference of `headlessAds` needs an engine whose
    // network is on, since it returns null otherwise.
    std::unique_ptr<eng::Engine> engine = eng::makeHeadlessEngine();
    eng::LocalAdNetwork& ads = *eng::headlessAds(*engine);
    Owner* owner = &engine->createObject("Owner").addComponent<Owner>();
    std::vector<std::string> events;

    // The callbacks capture `this`, so the rig must stay at its address until they have run or
    // been dropped.
    void init(std::string_view key = eng::kLocalTestAppKey) {
        ads.initialize(
            *owner, key, [this](std::string_view name) { events.push_back("init " + std::string(name)); },
            [this](const eng::AdInitError& e) { events.push_back("init-error " + e.text()); });
    }
    void request(std::string_view zone = eng::kLocalTestZoneId) {
        ads.requestRewardedVideo(
            *owner, zone, [this](const eng::AdRecord& r) { events.push_back("response " + r.responseId); },
            [this](const eng::AdRequestError& e) { events.push_back("request-error " + e.message); });
    }
    void show(const std::string& id) {
        eng::RewardedVideoCallbacks c;
        c.opened = [this](const eng::AdRecord& r) { events.push_back("opened " + r.zoneId); };
        c.rewarded = [this](const eng::AdRecord& r) { events.push_back("rewarded " + r.zoneId); };
        c.closed = [this](const eng::AdRecord& r) { events.push_back("closed " + r.zoneId); };
        c.error = [this](const eng::AdShowError& e) { events.push_back("show-error " + e.errorMessage); };
        ads.showRewardedVideo(*owner, id, std::move(c));
    }
    // Converts seconds to frames at 60 a second; adding 0.5 before the cast rounds to the nearest
    // frame, so 0.25 s becomes int(15.5) = 15 frames.
    void seconds(float s) { engine->runFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Initialised and one video loaded; returns its response id.
    std::string loaded() {
        // Both calls are made in the same frame, and one second (60 frames) is long enough for
        // both answers. The fixed id holds only for the first successful request on a new rig.
        init();
        request();
        seconds(1.0f);
        // Drops the init and response lines, so that callers see only what follows the show.
        events.clear();
        return "local-1";
    }
};

// GoogleTest builds a new fixture for each test, so each starts with its own engine and an empty
// event list.
struct Network : Rig, ::testing::Test {};

// A std::string, so that `"opened " + kZone` concatenates in the expectations.
const std::string kZone = eng::kLocalTestZoneId;

} // namespace

TEST_F(Network, InitialisesThenAnswersARequestAfterADelayWithAResponseId) {
    init();
    request();
    EXPECT_TRUE(events.empty()) << "answers come later, never inside the call";
    // The three waits run 15, 12 and 12 frames. Nothing has come by frame 15, the init answer by
    // frame 27, and the response by frame 39, although the request was made before initialisation
    // had finished.
    seconds(0.25f);
    EXPECT_TRUE(events.empty());
    seconds(0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"init LocalTestNetwork"}));
    seconds(0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"init LocalTestNetwork", "response local-1"}));
    EXPECT_TRUE(ads.initialized());
}

TEST_F(Network, AWatchedVideoOpensThenRewardsAtItsEndThenCloses) {
    show(loaded());
    engine->frame();
    EXPECT_EQ(events, (std::vector<std::string>{"opened " + kZone}));
    EXPECT_TRUE(ads.showing());
    EXPECT_NE(engine->find("AdVideo"), nullptr);
    // Stops half a second short of the end, where a reward would be too early; the next wait
    // passes the end by half a second.
    seconds(eng::LocalAdNetwork::kVideoSeconds - 0.5f);
    EXPECT_EQ(events.size(), 1u);
    seconds(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"opened " + kZone, "rewarded " + kZone, "closed " + kZone}));
    EXPECT_FALSE(ads.showing());
    // `showing()` is already false, but the video's object is expected to be gone only after one
    // more frame.
    engine->frame();
    EXPECT_EQ(engine->find("AdVideo"), nullptr);
    // A response plays once.
    show("local-1");
    engine->frame();
    ASSERT_EQ(events.size(), 4u);
    // `rfind(prefix, 0) == 0` is a starts-with check, which leaves the wording of the message
    // free.
    EXPECT_EQ(events[3].rfind("show-error ", 0), 0u) << events[3];
}

TEST_F(Network, AVideoClosedEarlyClosesWithoutAReward) {
    // By its close button, and by the close-early setting.
    show(loaded());
    seconds(1.0f);
    eng::GameObject* video = engine->find("AdVideo");
    ASSERT_NE(video, nullptr);
    eng::Transform* close = video->transform().find("Screen/Close");
    ASSERT_NE(close, nullptr);
    close->gameObject().getComponent<eng::Button>()->click();
    // Waits a full video length after the click, so a reward still due at the normal end would
    // show up here.
    seconds(eng::LocalAdNetwork::kVideoSeconds);
    EXPECT_EQ(events, (std::vector<std::string>{"opened " + kZone, "closed " + kZone}));

    events.clear();
    // The behaviour is switched on the same, already initialised network; its second response is
    // therefore `local-2`.
    ads.behaviour = eng::LocalAdBehaviour::CloseEarly;
    request();
    seconds(1.0f);
    show("local-2");
    seconds(eng::LocalAdNetwork::kVideoSeconds + 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"response local-2", "opened " + kZone, "closed " + kZone}));
}

TEST_F(Network, ErrorsComeThroughTheirOwnCallbacks) {
    ads.behaviour = eng::LocalAdBehaviour::RequestError;
    init();
    request();
    seconds(1.0f);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].rfind("request-error ", 0), 0u) << events[1];

    events.clear();
    ads.behaviour = eng::LocalAdBehaviour::ShowError;
    request();
    seconds(1.0f);
    show("local-1");
    seconds(1.0f);
    // The request's answer takes one of the two places, so the failed show cannot have reported
    // `opened` as well.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].rfind("show-error ", 0), 0u) << events[1];
    EXPECT_FALSE(ads.showing());
}

// The game's network test and the ad network agree: offline, no video comes.
TEST_F(Network, OfflineARequestFailsAsTheGameIsTold) {
    init();
    eng::headlessPlatform(*engine).reachabilitySetting = eng::Reachability::NotReachable;
    request();
    seconds(1.0f);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "request-error the network is not reachable");
    // Carrier data counts as reachable. The response comes without a second `init()`, so going
    // offline straight after the first one did not undo it.
    eng::headlessPlatform(*engine).reachabilitySetting = eng::Reachability::ViaCarrierData;
    request();
    seconds(1.0f);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].rfind("response ", 0), 0u) << events[2];
}

TEST_F(Network, InitialisationFailsByTheSettingOrABadKeyWithoutNamingTheKey) {
    const std::string badKey = "secretbutnotseventylettersatall";
    struct Case {
        eng::LocalAdBehaviour behaviour;
        std::string key;
    };
    for (const Case& c : {Case{eng::LocalAdBehaviour::InitFail, eng::kLocalTestAppKey},
                          Case{eng::LocalAdBehaviour::Reward, badKey}, Case{eng::LocalAdBehaviour::Reward, ""}}) {
        // Each case needs a network that has not been initialised, so it gets its own rig instead
        // of the fixture's. The behaviour has to be set before `init`.
        Rig n;
        n.ads.behaviour = c.behaviour;
        eng::LogCapture log;
        n.init(c.key);
        n.request();
        n.seconds(1.0f);
        ASSERT_EQ(n.events.size(), 2u) << c.key;
        EXPECT_EQ(n.events[0].rfind("init-error LocalTestNetwork: ", 0), 0u) << n.events[0];
        // Searching for an empty key would match at position 0 of any text, so a control character
        // is searched for in its place.
        EXPECT_EQ(n.events[0].find(c.key.empty() ? "\x01" : c.key), std::string::npos);
        EXPECT_EQ(n.events[1].rfind("request-error ", 0), 0u) << n.events[1];
        for (const eng::LogLine& l : log.lines()) EXPECT_EQ(l.text.find(eng::kLocalTestAppKey), std::string::npos);
        EXPECT_FALSE(n.ads.initialized());
    }
}

TEST_F(Network, CallbacksOfAGoneTargetAreDropped) {
    show(loaded());
    engine->frame();
    ASSERT_EQ(events.size(), 1u);
    // `owner` must not be used after this. The wait then runs past the video's end, when
    // `rewarded` and `closed` would have arrived.
    engine->destroy(owner->gameObject());
    seconds(eng::LocalAdNetwork::kVideoSeconds + 1.0f);
    EXPECT_EQ(events.size(), 1u);
    // Callbacks for the gone target are discarded, not left queued.
    EXPECT_EQ(ads.pendingCallbacks(), 0u);
}

TEST_F(Network, ASceneLoadEndsTheVideoWithoutAReward) {
    engine->scenes().add("Other", [](eng::Engine&) {});
    show(loaded());
    engine->frame();
    engine->loadScene("Other");
    seconds(eng::LocalAdNetwork::kVideoSeconds + 1.0f);
    EXPECT_FALSE(ads.showing());
    // Not even `closed` is reported when a scene load cuts the video off.
    EXPECT_EQ(events, (std::vector<std::string>{"opened " + kZone}));
    EXPECT_EQ(engine->find("AdVideo"), nullptr);
}

TEST(NullAdNetwork, EveryOperationReportsAnError) {
    eng::HeadlessOptions options;
    options.ads.network = false;
    auto engine = eng::makeHeadlessEngine(std::move(options));
    // Goes through the `AdNetwork` interface, because `headlessAds` gives null when the network is
    // off; that also rules out using `Rig` here.
    auto& ads = engine->module<eng::AdNetwork>();
    EXPECT_EQ(eng::headlessAds(*engine), nullptr);
    Owner& owner = engine->createObject("Owner").addComponent<Owner>();
    int errors = 0;
    ads.initialize(owner, eng::kLocalTestAppKey, [](std::string_view) { FAIL(); },
                   [&](const eng::AdInitError&) { ++errors; });
    ads.requestRewardedVideo(owner, eng::kLocalTestZoneId, [](const eng::AdRecord&) { FAIL(); },
                             [&](const eng::AdRequestError&) { ++errors; });
    eng::RewardedVideoCallbacks c;
    c.opened = c.rewarded = c.closed = [](const eng::AdRecord&) { FAIL(); };
    c.error = [&](const eng::AdShowError&) { ++errors; };
    ads.showRewardedVideo(owner, "any", c);
    engine->runFrames(30);
    // One error for each of the three operations; the success callbacks fail the test if they run.
    EXPECT_EQ(errors, 3);
}

TEST(AdSettings, TheEnvironmentPicksTheBehaviourAndAccount) {
    struct Case {
        const char* mode;
        bool network;
        eng::LocalAdBehaviour behaviour;
    };
    // "none" switches the network off and leaves the behaviour at its default. An unknown word
    // falls back to the defaults and is named in the log, which the other modes must not do.
    for (const Case& c : {Case{"reward", true, eng::LocalAdBehaviour::Reward},
                          Case{"close-early", true, eng::LocalAdBehaviour::CloseEarly},
                          Case{"request-error", true, eng::LocalAdBehaviour::RequestError},
                          Case{"show-error", true, eng::LocalAdBehaviour::ShowError},
                          Case{"init-fail", true, eng::LocalAdBehaviour::InitFail},
                          Case{"none", false, eng::LocalAdBehaviour::Reward},
                          Case{"bogus", true, eng::LocalAdBehaviour::Reward}}) {
        setenv("SKYVANE_ADS", c.mode, 1);
        eng::LogCapture log;
        const eng::AdSettings s = eng::adSettingsFromEnvironment();
        EXPECT_EQ(s.network, c.network) << c.mode;
        EXPECT_EQ(s.behaviour, c.behaviour) << c.mode;
        EXPECT_EQ(log.contains("bogus"), std::string(c.mode) == "bogus");
    }
    // The environment belongs to the whole process, so each variable is removed again before later
    // tests can read it.
    unsetenv("SKYVANE_ADS");
    setenv("SKYVANE_AD_ZONE_ID", "0123456789abcdef01234567", 1);
    EXPECT_EQ(eng::adSettingsFromEnvironment().freeCoinZoneId, "0123456789abcdef01234567");
    EXPECT_EQ(eng::adSettingsFromEnvironment().appKey, eng::kLocalTestAppKey);
    unsetenv("SKYVANE_AD_ZONE_ID");
    // The last four characters stay readable: 24 characters give 20 stars and "4567". An id as
    // short as "abc" is masked completely.
    EXPECT_EQ(eng::maskedId("0123456789abcdef01234567"), "********************4567");
    EXPECT_EQ(eng::maskedId("abc"), "***");
}
