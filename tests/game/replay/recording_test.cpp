/*
 * Checks that a Recording survives being turned into bytes and link text, and that bad input is
 * turned away. The sample goes through encode and decode and is compared field by field, while its
 * bytes go through toText and fromText and must come back identical. Further tests bound the
 * stored size of a minute's play, then feed decode cut, foreign and bit-flipped bytes and fromText
 * malformed text. Each test builds its own recording, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/replay/recording.h"

using namespace Quarnel::Skyvane::Replay;

namespace {

// Sets the key half of an event and leaves the finger fields at their defaults; isKey tells which
// half counts.
eng::Input::Event key(eng::Key k, bool down) {
    eng::Input::Event e;
    e.isKey = true;
    e.key = k;
    e.down = down;
    return e;
}

eng::Input::Event touch(int finger, float x, float y, eng::TouchPhase phase) {
    eng::Input::Event e;
    e.isKey = false;
    e.fingerId = finger;
    e.position = {x, y};
    e.phase = phase;
    return e;
}

// Every field set away from its default, so a field the coder drops shows.
Recording sample() {
    Recording r;
    r.version = "v1";
    r.content = "c0ffee00";
    r.scene = "Stage3";
    r.bike = 2;
    r.invulnerable = true;
    r.touch = true;
    r.screenWidth = 720;
    r.screenHeight = 1560;
    // More digits than a float holds, and expectSame compares exactly, so storing it in single
    // precision would fail.
    r.startTime = 12.345678901234;
    // A negative number and values with the top bit set show a coder that loses a sign or narrows
    // a word.
    r.random = eng::Random::State{-7, 0xdeadbeef, 1, 0x80000000u, 42};
    r.heldKeys[static_cast<std::size_t>(eng::Key::RightArrow)] = true;
    r.pressedKeys[static_cast<std::size_t>(eng::Key::Space)] = true;
    r.releasedKeys[static_cast<std::size_t>(eng::Key::Return)] = true;
    r.touches.push_back(eng::Touch{3, {100.5f, 7.25f}, eng::TouchPhase::Stationary});
    r.touches.push_back(eng::Touch{0, {640.0f, 300.0f}, eng::TouchPhase::Ended, true});
    // Only neighbouring equal steps merge: frames 0 to 89 make one entry, frame 90 a second, and
    // frame 91 a third although its length matches the first.
    for (int i = 0; i < 90; ++i) r.addStep(1.0 / 60.0);
    r.addStep(0.0213);
    r.addStep(1.0 / 60.0);
    // Events are in frame order, with two sharing frame 0 and two sharing frame 17 so that their
    // order within a frame is checked too. The last falls on frame 91, the final one of the 92.
    r.events = {{0, key(eng::Key::LeftArrow, true)},
                {0, touch(-2, 1.5f, 2.5f, eng::TouchPhase::Began)},
                {17, touch(-2, 3.0f, 2.5f, eng::TouchPhase::Moved)},
                {17, touch(-2, 3.0f, 2.5f, eng::TouchPhase::Canceled)},
                {91, key(eng::Key::LeftArrow, false)}};
    r.path = {{-1280, 1280, 0}, {-1279, 1270, -11520}, {1000, -1280, 11520}};
    r.score = 1234;
    r.gold = 56;
    return r;
}

// The touch count is asserted before the loop because b is indexed by a's size. A failed assert
// leaves only this helper, not the test that called it.
void expectSame(const Recording& a, const Recording& b) {
    EXPECT_EQ(a.version, b.version);
    EXPECT_EQ(a.content, b.content);
    EXPECT_EQ(a.scene, b.scene);
    EXPECT_EQ(a.bike, b.bike);
    EXPECT_EQ(a.invulnerable, b.invulnerable);
    EXPECT_EQ(a.touch, b.touch);
    EXPECT_EQ(a.screenWidth, b.screenWidth);
    EXPECT_EQ(a.screenHeight, b.screenHeight);
    EXPECT_EQ(a.startTime, b.startTime);
    EXPECT_EQ(a.random, b.random);
    EXPECT_EQ(a.heldKeys, b.heldKeys);
    EXPECT_EQ(a.pressedKeys, b.pressedKeys);
    EXPECT_EQ(a.releasedKeys, b.releasedKeys);
    ASSERT_EQ(a.touches.size(), b.touches.size());
    for (std::size_t i = 0; i < a.touches.size(); ++i) {
        EXPECT_EQ(a.touches[i].fingerId, b.touches[i].fingerId);
        EXPECT_EQ(a.touches[i].position, b.touches[i].position);
        EXPECT_EQ(a.touches[i].phase, b.touches[i].phase);
        EXPECT_EQ(a.touches[i].claimed, b.touches[i].claimed);
    }
    EXPECT_EQ(a.steps, b.steps);
    EXPECT_EQ(a.events, b.events);
    EXPECT_EQ(a.path, b.path);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.gold, b.gold);
}

} // namespace

TEST(Recording, EveryFieldSurvivesTheStoredFormAndTheLinkText) {
    const Recording r = sample();
    ASSERT_EQ(r.frameCount(), 92u);
    EXPECT_EQ(r.steps.size(), 3u) << "equal steps run together";
    EXPECT_EQ(r.step(90), 0.0213);
    // Frames run from 0 to 91, so 92 is one past the end and must read as zero.
    EXPECT_EQ(r.step(92), 0.0);

    const std::string bytes = encode(r);
    std::string error;
    const std::optional<Recording> back = decode(bytes, &error);
    ASSERT_TRUE(back) << error;
    expectSame(r, *back);

    const std::string text = toText(bytes);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    const std::optional<std::string> fromLink = fromText(text);
    ASSERT_TRUE(fromLink);
    EXPECT_EQ(*fromLink, bytes);
}

// A minute as a window gives it: steps that wander around 1/60 s in whole ticks, the bike
// weaving, a key every half second.
TEST(Recording, AMinuteOfPlayStaysWithinAFewKilobytes) {
    Recording r = sample();
    // The sample's own frames must go, or its 92 steps would come before the minute's and shift
    // every frame number.
    r.steps.clear();
    r.path.clear();
    r.events.clear();
    // A fixed seed with wrapping unsigned arithmetic gives the same steps on every run, so the
    // size checked below does not vary.
    std::uint32_t noise = 12345;
    for (std::uint32_t f = 0; f < 3600; ++f) {
        noise = noise * 1103515245u + 12345u;
        // The remainder is 0 to 4, so a step is 66 to 70 ticks: a remainder of 3 gives 68 + 3 - 2
        // = 69.
        r.addStep(static_cast<double>(68 + static_cast<int>((noise >> 16) % 5) - 2) / kStepTicks);
        if (f % kPathEvery == 0) {
            const auto x = static_cast<std::int16_t>(1000.0 * std::sin(f / 40.0));
            r.path.push_back({x, -1280, static_cast<std::int16_t>(x / 4)});
        }
        // The key goes down at frame 0, up at 30, down at 60 and so on, 120 events in all.
        if (f % 30 == 0) r.events.push_back({f, key(eng::Key::RightArrow, (f / 30) % 2 == 0)});
    }
    const std::string bytes = encode(r);
    EXPECT_LT(bytes.size(), 6144u);
    const std::optional<Recording> back = decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->steps, r.steps);
}

TEST(Recording, EveryCutOfAStoredRecordingIsRefused) {
    const std::string bytes = encode(sample());
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        EXPECT_FALSE(decode(bytes.substr(0, n))) << "cut to " << n << " of " << bytes.size();
    }
    EXPECT_FALSE(decode(bytes + "x")) << "a byte too many";
}

TEST(Recording, DamagedOrForeignInputIsRefusedWithAReason) {
    const std::string good = encode(sample());
    std::string otherFormat = good;
    otherFormat[4] = 9;
    // The expected reasons also pin the order of the checks. The oversized case has 1 where the
    // format byte belongs, yet must be reported as too large, so size is judged before format.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "this is no replay"},
        {"another file", "\x89PNG\r\n\x1a\n", "this is no replay"},
        {"magic only", "SKVR", "this is no replay"},
        {"another format", otherFormat, "the replay is of another format"},
        {"not zlib", std::string("SKVR\x02") + "garbage garbage", "the replay is damaged or cut short"},
        {"too large", "SKVR" + std::string(kMaxStoredBytes, '\x01'), "the replay is too large"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(decode(c.bytes, &error)) << c.name;
        EXPECT_EQ(error, c.reason) << c.name;
    }
    // Any single flipped bit either decodes to a checked recording or is refused; never a crash.
    for (std::size_t i = 0; i < good.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string bad = good;
            bad[i] = static_cast<char>(bad[i] ^ (1 << bit));
            if (const std::optional<Recording> r = decode(bad)) {
                // A flipped recording may differ from the sample, so only the limits decode must
                // keep are checked: no more than kMaxFrames frames, and at least one step.
                EXPECT_LE(r->frameCount(), kMaxFrames);
                EXPECT_FALSE(r->steps.empty());
            }
        }
    }
}

TEST(Recording, LinkTextRefusesWhatBase64UrlCannotHold) {
    // Each character carries six bits. "_-8" is 63, 62, 60, which gives the bytes ff and ef with
    // two zero bits over; "AP" is 0, 15, which gives one zero byte but leaves 1111 over, so it is
    // refused.
    const struct {
        const char* text;
        std::optional<std::string> bytes;
    } cases[] = {
        {"", std::string()},    {"AA", std::string(1, '\0')}, {"_-8", std::string("\xff\xef", 2)},
        {"A", std::nullopt},    // six bits are no byte
        {"AP", std::nullopt},   // the bits left over are not zero
        {"ab+c", std::nullopt}, // base64's own alphabet, not the link's
        {"ab/c", std::nullopt}, {"ab=c", std::nullopt},       {"a b", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(fromText(c.text), c.bytes) << c.text;
}
