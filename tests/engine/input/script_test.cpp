/*
 * Checks scripted input in two stages: text or a file is parsed into a list of events ordered by
 * frame, and an Input module then plays that list while the engine is stepped. The parsing tests
 * look at the events, the count of bad lines and the log. The playback tests step one frame at a
 * time and note what a game would see, with frames counted from 1. Taps differ from other events
 * in that their position is asked for through a locator during playback.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "input_fixture.h"

using eng::Key;
using eng::ScriptedInput;
using eng::TouchPhase;
using eng::Vec2;
using Kind = ScriptedInput::Kind;

// Fields may be parted by any run of spaces or tabs, lines may end in CRLF, and "#" starts a
// comment even after an event.
TEST(ScriptParse, ReadsEveryEventKindSkippingCommentsAndBlankLines) {
    const auto script = ScriptedInput::parse(
        "# a replay\r\n"
        "\n"
        "   \t\n"
        "30 key-down RightArrow\r\n"
        "  45\tkey-up   RightArrow   # let go\n"
        "60 touch-down 100 400.5\n"
        "62 touch-move -3 1e2\n"
        "70 touch-up\n"
        "12 key-down space");  // no final newline, lower-case key, out of order
    EXPECT_TRUE(script.ok());
    EXPECT_EQ(script.badLines(), 0);
    const auto& ev = script.events();
    ASSERT_EQ(ev.size(), 6u);
    // Events are sorted by frame, not kept in file order: the last line, for frame 12, comes
    // first.
    EXPECT_EQ(ev[0].frame, 12u);
    EXPECT_EQ(ev[0].key, Key::Space);
    EXPECT_EQ(ev[1].frame, 30u);
    EXPECT_EQ(ev[1].kind, Kind::KeyDown);
    EXPECT_EQ(ev[1].key, Key::RightArrow);
    EXPECT_EQ(ev[2].frame, 45u);
    EXPECT_EQ(ev[2].kind, Kind::KeyUp);
    EXPECT_EQ(ev[3].kind, Kind::TouchDown);
    EXPECT_EQ(ev[3].position, Vec2(100.0f, 400.5f));
    EXPECT_EQ(ev[4].kind, Kind::TouchMove);
    // Coordinates may be negative or in exponent form: 1e2 reads as 100.
    EXPECT_EQ(ev[4].position, Vec2(-3.0f, 100.0f));
    EXPECT_EQ(ev[5].kind, Kind::TouchUp);
    EXPECT_EQ(ev[5].frame, 70u);
    EXPECT_EQ(script.lastFrame(), 70u);
}

TEST(ScriptParse, BadLinesAreLoggedWithTheirNumberAndSkipped) {
    const std::vector<std::string> bad = {
        "key-down Space",          // no frame
        "0 key-down Space",        // frames start at 1
        "-4 key-down Space",       // negative frame
        "12x key-down Space",      // trailing junk in the frame
        "5",                       // no event
        "5 key-press Space",       // unknown event
        "5 key-down",              // missing key
        "5 key-down Spacebar",     // unknown key
        "5 key-down Space Return", // too many arguments
        "5 touch-down 10",         // missing Y
        "5 touch-down 10 abc",     // not a number
        "5 touch-down 10 nan",     // not finite
        "5 touch-move 1 2 3",
        "5 touch-up 10 20",
        "5 tap",                   // no button
        "5 tap Lose.Retry Now",
    };
    // A good line on either side of the bad ones shows that parsing goes on after an error.
    std::string text = "1 key-down A\n";
    for (const auto& line : bad) text += line + "\n";
    text += "99 key-up A\n";

    eng::LogCapture log;
    const auto script = ScriptedInput::parse(text, "replay.txt");
    EXPECT_EQ(script.badLines(), static_cast<int>(bad.size()));
    ASSERT_EQ(script.events().size(), 2u);
    EXPECT_EQ(script.events()[1].frame, 99u);
    for (std::size_t i = 0; i < bad.size(); ++i) {
        const std::string where = "replay.txt:" + std::to_string(i + 2) + ":";
        EXPECT_EQ(log.count(where), 1u) << bad[i];
        // The message quotes the line as written, so it can be found without opening the file.
        EXPECT_TRUE(log.contains(bad[i])) << bad[i];
    }
    for (const auto& l : log.lines()) EXPECT_EQ(l.level, eng::LogLevel::Error) << l.text;
}

TEST(ScriptParse, FromFileReadsTheFileAndReportsAMissingOne) {
    const std::string path = ::testing::TempDir() + "skyvane_input_script.txt";
    {
        std::ofstream out(path);
        out << "3 touch-down 5 6\n4 bogus\n";
    }
    eng::LogCapture log;
    const auto script = ScriptedInput::fromFile(path);
    // The file has been read by now, and removing it lets the same path serve as the missing file
    // below.
    std::remove(path.c_str());
    EXPECT_TRUE(script.ok());
    EXPECT_EQ(script.events().size(), 1u);
    EXPECT_TRUE(log.contains(path + ":2:"));

    const auto missing = ScriptedInput::fromFile(path);
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.events().empty());
    EXPECT_TRUE(log.contains("cannot read '" + path + "': no such file"));

    // A folder opens as a stream and reads as nothing: it is reported, not played as empty.
    std::string why;
    const auto folder = ScriptedInput::fromFile(::testing::TempDir(), &why);
    EXPECT_FALSE(folder.ok());
    EXPECT_EQ(why, "it is a folder");
}

#ifndef __EMSCRIPTEN__ // a device file and 64 MB of memory are the native build's
TEST(ScriptParse, FromFileTakesOnlyARegularFileOfAtMost64MB) {
    const std::string big = ::testing::TempDir() + "skyvane_input_big.txt";
    const std::string limit = ::testing::TempDir() + "skyvane_input_limit.txt";
    { std::ofstream(big) << "1 key-down Space\n"; }
    { std::ofstream(limit) << "1 key-down Space\n"; }
    // One byte past the limit is refused, and a file of exactly the limit is read, so the bound is
    // inclusive.
    std::filesystem::resize_file(big, ScriptedInput::kMaxScriptBytes + 1); // sparse: costs no disk
    std::filesystem::resize_file(limit, ScriptedInput::kMaxScriptBytes);
    struct Case {
        std::string path;
        const char* why; // empty: read
    };
    // /dev/zero never ends, so it has to be turned down by its kind; reading it to find its size
    // would not finish.
    for (const Case& c :
         {Case{"/dev/zero", "it is not a regular file"}, Case{big, "it is larger than 64 MB"}, Case{limit, ""}}) {
        std::string why;
        const auto script = ScriptedInput::fromFile(c.path, &why);
        // An empty reason stands for success, so ok() and the reason must agree.
        EXPECT_EQ(script.ok(), *c.why == '\0') << c.path;
        EXPECT_EQ(why, c.why) << c.path;
    }
    std::remove(big.c_str());
    std::remove(limit.c_str());
}
#endif

// The frame on which each event shows, as the game would see it during that frame.
TEST_F(InputTest, ScriptedEventsShowOnTheFrameTheyNameCountingFromOne) {
    input.setScript(ScriptedInput::parse("1 key-down Return\n"
                                         "3 key-down RightArrow\n"
                                         "3 key-up RightArrow\n"  // same frame: up shows a frame later
                                         "6 key-up Return\n"));
    std::vector<std::string> seen;
    for (int f = 1; f <= 7; ++f) {
        step();
        ASSERT_EQ(engine.time().frameCount, static_cast<std::uint64_t>(f));
        std::string s;
        // Down and up are true only on the frame of the change. Return is held from frame 1 until
        // 6, so frames 2 and 5 record nothing, though the key is down.
        if (input.getKeyDown(Key::Return)) s += "Return-down ";
        if (input.getKeyUp(Key::Return)) s += "Return-up ";
        if (input.getKeyDown(Key::RightArrow)) s += "Right-down ";
        if (input.getKeyUp(Key::RightArrow)) s += "Right-up ";
        seen.push_back(s);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Return-down ", "", "Right-down ", "Right-up ", "", "Return-up ", ""}));
}

TEST_F(InputTest, ScriptedTouchUsesFingerZeroAndEndsWhereItLastWas) {
    // The release carries no position of its own, so the ended touch reports the last one, (700,
    // 60).
    input.setScript(ScriptedInput().touchDown(2, {100, 50}).touchMove(4, {700, 60}).touchUp(5));
    struct Seen {
        int count;
        TouchPhase phase;
        Vec2 pos;
    };
    std::vector<Seen> seen;
    for (int f = 1; f <= 6; ++f) {
        step();
        if (input.touchCount() == 0) {
            // Without a touch there is no phase to read; the one stored here is a filler, and only
            // the count of such frames is checked.
            seen.push_back({0, TouchPhase::Stationary, {}});
        } else {
            EXPECT_EQ(input.touch(0).fingerId, 0);
            seen.push_back({input.touchCount(), input.touch(0).phase, input.touch(0).position});
        }
    }
    const std::vector<std::pair<TouchPhase, Vec2>> want = {
        {TouchPhase::Began, {100, 50}}, {TouchPhase::Stationary, {100, 50}},
        {TouchPhase::Moved, {700, 60}}, {TouchPhase::Ended, {700, 60}}};
    EXPECT_EQ(seen[0].count, 0);
    // Frame 1 is seen[0] and has no touch, so want[0] belongs to seen[1], which is frame 2.
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(seen[i + 1].count, 1) << "frame " << i + 2;
        EXPECT_EQ(seen[i + 1].phase, want[i].first) << "frame " << i + 2;
        EXPECT_EQ(seen[i + 1].pos, want[i].second) << "frame " << i + 2;
    }
    EXPECT_EQ(seen[5].count, 0);
}

// A tap asks where its button is when it falls due, then goes down and up there as a finger;
// one whose button is not shown is logged and counted, and leaves no finger behind.
TEST_F(InputTest, ATapTouchesItsButtonWhereTheLocatorFindsItAndLiftsTwoFramesLater) {
    auto script = ScriptedInput::parse("2 tap Menu.Play\n6 tap Menu.Gone\n8 tap Menu.Play:2\n");
    ASSERT_EQ(script.badLines(), 0);
    std::vector<std::string> asked;
    // Answers with a position, or with nothing and the reason in *why, which ends up in the log
    // line checked last. The names are recorded to show how often and in what order it is asked.
    script.setLocator([&asked](std::string_view name, std::string* why) -> std::optional<Vec2> {
        asked.emplace_back(name);
        if (name == "Menu.Play") return Vec2(40, 60);
        if (name == "Menu.Play:2") return Vec2(80, 60);
        *why = "no such button is shown";
        return std::nullopt;
    });
    input.setScript(std::move(script));
    eng::LogCapture log;
    std::vector<std::string> seen;
    for (int f = 1; f <= 11; ++f) {
        step();
        std::string s;
        for (const eng::Touch& t : input.touches()) {
            // Phase and x make one short mark per finger: x tells the two buttons apart, 40 and
            // 80, and an empty string means no finger was down.
            s += std::to_string(static_cast<int>(t.phase)) + "@" + std::to_string(static_cast<int>(t.position.x));
        }
        seen.push_back(s);
    }
    const std::string began = std::to_string(static_cast<int>(TouchPhase::Began));
    const std::string still = std::to_string(static_cast<int>(TouchPhase::Stationary));
    const std::string ended = std::to_string(static_cast<int>(TouchPhase::Ended));
    // The tap due on frame 2 begins there, rests on 3 and ends on 4; the one due on 8 ends on 10.
    // Frame 6, where the button is missing, stays empty, as do the two frames after the first
    // tap's end and the missed one's next.
    EXPECT_EQ(seen, (std::vector<std::string>{"", began + "@40", still + "@40", ended + "@40", "", "", "", began + "@80",
                                              still + "@80", ended + "@80", ""}));
    // Three questions for three taps: the position is asked for once, when the tap falls due, and
    // kept for its later frames. The missed tap is not tried again.
    EXPECT_EQ(asked, (std::vector<std::string>{"Menu.Play", "Menu.Gone", "Menu.Play:2"}));
    // The script was moved into the input module, so its count is read from there.
    EXPECT_EQ(input.script()->missedTaps(), 1);
    EXPECT_TRUE(log.contains("frame 6: tap Menu.Gone: no such button is shown"));
}

TEST_F(InputTest, ProgrammaticEventsMayBeAddedOutOfOrder) {
    ScriptedInput script;
    // Z's release is added before its press and still plays after it, because the frame decides.
    // Events of one frame keep the order they were added in, so P goes down and then up.
    script.keyUp(4, Key::Z).keyDown(2, Key::Z).keyDown(2, Key::P).keyUp(2, Key::P);
    input.setScript(std::move(script));
    step(2);
    EXPECT_TRUE(input.getKeyDown(Key::Z));
    EXPECT_TRUE(input.getKeyDown(Key::P));
    step();
    // P was pressed and released on frame 2; its release is held back to frame 3 so that the press
    // can be seen. Z, released on 4, is still held here.
    EXPECT_TRUE(input.getKeyUp(Key::P));
    EXPECT_TRUE(input.getKey(Key::Z));
    step();
    EXPECT_TRUE(input.getKeyUp(Key::Z));
}

TEST_F(InputTest, ScriptAttachedLateDropsPastEventsInsteadOfReplayingThem) {
    step(5);
    // Five frames have already run, so the event for frame 2 lies in the past and the one for 7 is
    // still to come.
    input.setScript(ScriptedInput().keyDown(2, Key::A).keyDown(7, Key::B));
    // Opened after the script is attached, so the message must come from the next step, when the
    // past event is dropped.
    eng::LogCapture log;
    step();  // frame 6
    EXPECT_FALSE(input.getKey(Key::A));
    EXPECT_EQ(log.count("dropped"), 1u);
    step();  // frame 7
    EXPECT_TRUE(input.getKeyDown(Key::B));
    // A is still up a frame later, so its press was discarded and not merely put off.
    EXPECT_FALSE(input.getKey(Key::A));
}
