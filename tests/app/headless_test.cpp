/*
 * Runs the game's executable as a separate process and judges it by what it leaves behind: exit
 * code, output text, JSON trace and saved store. A test makes a scratch folder, writes and closes
 * the files the game will read, starts the game, then reads the results back. Trace frames are
 * numbered from 1 but parsed into a vector from 0, so frame n is frames[n - 1]. ASSERT guards the
 * sizes and optional values that later lines index or dereference, because it leaves the test at
 * once where EXPECT would go on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include <unistd.h>

#include "app_paths.h"
#include "engine/storage/sqlite_store.h"
#include "game/ui/screen_table.h"
#include "process.h"
#include "trace.h"

namespace {

// Counts occurrences by searching again one character after each hit, so overlapping ones count
// too: "aa" is found twice in "aaa". The fragment should not be empty, since an empty one matches
// at every position.
std::size_t countOf(const std::string& text, const std::string& fragment) {
    std::size_t n = 0;
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

// Turns a --print-store listing into a map, splitting each line at its first '='. Lines without
// one are skipped, and a repeated key keeps its last value. Escapes are not undone, so look up
// only keys that the listing prints plainly, such as Gold.
std::map<std::string, std::string> parseStore(const std::string& text) {
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

// A whole run, left alone for 20 minutes of game time: the run is lost, and the banked gold and
// the high score that --print-store shows are the run's.
TEST(AppHeadless, LongRunEndsInLoseAndBanksGoldAndScore) {
    const apptest::ScratchDir dir("headless");
    const std::string data = dir + "/data";
    const std::string trace = dir + "/trace.jsonl";
    // 72000 frames of 1/60 s make 1200 s, the 20 minutes of game time. The fixed seed and the
    // fresh data folder keep earlier runs from affecting the result.
    const int rc = apptest::run({apptest::kSkyvane, "--headless", "--scene", "Stage1", "--frames", "72000", "--seed",
                                 "1", "--data-dir", data, "--trace", trace},
                                300.0, dir + "/run.log");
    ASSERT_EQ(rc, 0) << apptest::readFile(dir + "/run.log").substr(0, 4000);

    const auto frames = apptest::parseTrace(apptest::readFile(trace));
    ASSERT_EQ(frames.size(), 72000u);
    EXPECT_EQ(frames.front().frame, 1);
    const apptest::TraceFrame& last = frames.back();
    EXPECT_EQ(last.frame, 72000);
    EXPECT_EQ(last.state, "Lose");
    // Both are optional in the trace and are dereferenced below, so a missing value has to end the
    // test here.
    ASSERT_TRUE(last.score && last.gold);

    const std::string listing = dir + "/store.txt";
    // A second process lists the store after the first has ended, so the values compared must have
    // reached the disk.
    ASSERT_EQ(apptest::run({apptest::kSkyvane, "--print-store", "--data-dir", data}, 60.0, listing), 0);
    const auto store = parseStore(apptest::readFile(listing));
    // Checked before at(), which would throw on a missing key and lose the listing from the
    // failure message.
    ASSERT_TRUE(store.count("Gold")) << apptest::readFile(listing);
    ASSERT_TRUE(store.count("HighScore")) << apptest::readFile(listing);
    EXPECT_EQ(store.at("Gold"), std::to_string(*last.gold));
    EXPECT_EQ(store.at("HighScore"), std::to_string(*last.score));
}

// Runs the same two frames without and with --verbose. The search result is compared with the flag
// itself, so one expectation demands the line in the verbose run and forbids it in the quiet one.
TEST(AppHeadless, InfoLinesReachStandardErrorOnlyWhenVerbose) {
    const apptest::ScratchDir dir("verbose");
    for (const bool verbose : {false, true}) {
        std::vector<std::string> args = {apptest::kSkyvane, "--headless", "--frames", "2", "--scene", "Stage1"};
        if (verbose) args.push_back("--verbose");
        const std::string out = dir + (verbose ? "/verbose.log" : "/quiet.log");
        ASSERT_EQ(apptest::run(args, 60.0, out), 0) << apptest::readFile(out);
        EXPECT_EQ(apptest::readFile(out).find("[info] skyvane: first frame drawn") != std::string::npos, verbose)
            << apptest::readFile(out);
        // The build's baked font atlas fits the game's fonts, so the start reads it back.
        EXPECT_EQ(apptest::readFile(out).find("font atlas:"), std::string::npos) << apptest::readFile(out);
    }
}

TEST(AppHeadless, TraceIsOneObjectPerFrameWithNullsForWhatIsAbsent) {
    const apptest::ScratchDir dir("trace");
    const std::string trace = dir + "/t.jsonl";
    ASSERT_EQ(apptest::run({apptest::kSkyvane, "--headless", "--frames", "3", "--seed", "2", "--scene", "MainMenu",
                            "--trace", trace},
                           60.0, dir + "/run.log"),
              0)
        << apptest::readFile(dir + "/run.log");
    // The raw text is kept beside the parsed frames because key names and the printed digits of a
    // number can only be checked there.
    const std::string text = apptest::readFile(trace);
    const auto frames = apptest::parseTrace(text);
    ASSERT_EQ(frames.size(), 3u);
    for (const char* key : {"\"frame\":", "\"time\":", "\"dt\":", "\"state\":", "\"speed\":", "\"life\":", "\"score\":",
                            "\"gold\":", "\"bike\":", "\"rig\":", "\"camera\":", "\"objects\":"}) {
        EXPECT_NE(text.find(key), std::string::npos) << key;
    }
    // This is the float nearest to 1/60 in nine significant digits, enough to read the same float
    // back. A shorter form such as 0.0166667 would fail.
    EXPECT_NE(text.find("\"dt\":0.0166666675"), std::string::npos); // full float precision
}

// What a screen test reads: the scene, the shown screens, each pressable button with its handler
// and window rectangle (top-left origin, here on a portrait --size), the texts drawn, the bank.
TEST(AppHeadless, TraceListsTheScreensButtonsAndTextsOfAFrame) {
    const apptest::ScratchDir dir("screens");
    const std::string trace = dir + "/t.jsonl";
    ASSERT_EQ(apptest::run({apptest::kSkyvane, "--headless", "--frames", "2", "--scene", "MainMenu", "--size",
                            "1080x1920", "--trace", trace},
                           60.0, dir + "/run.log"),
              0)
        << apptest::readFile(dir + "/run.log");
    const std::string text = apptest::readFile(trace);
    // Finds the last "frame":2 and steps back to the nearest '{', so the text searched starts at
    // the second frame's object and a match in frame 1 cannot count. The pattern is also a prefix
    // of "frame":20, so a longer run would need a different search.
    const std::string last = text.substr(text.rfind('{', text.rfind("\"frame\":2")));
    // These are matched as raw text, so key order and spacing count. The rectangle holds for the
    // 1080x1920 size given above, and the brace after the null notice makes that key the last of
    // its object.
    for (const char* part : {"\"scene\":\"MainMenu\"", "\"screens\":[\"MainMenuUI\"]",
                             "{\"handler\":\"MainMenuUI.Btn_Rate\",\"rect\":[24,21,195,114]}", "\"PLAY\"",
                             "\"sounds\":[]", "\"music\":\"Music1\"", "\"lang\":\"EN\"", "\"bank\":0,", "\"notice\":null}"}) {
        EXPECT_NE(last.find(part), std::string::npos) << part << " in " << last;
    }
}

// Bad command lines: a clear message and exit code 2; --help lists the options and exits 0.
TEST(AppCommandLine, BadOptionsExitWithTwo) {
    const apptest::ScratchDir dir("cli");
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    // A message is searched for anywhere in the output. An empty one is found in any text, so
    // those rows test the exit code alone. The odd --render-scale rows are forms that C's strtod
    // would take in whole or in part: " 0.5" skips the space, "0x0.8" is hexadecimal for 0.5, and
    // "0.5px" stops at the p. The option has to refuse them all.
    const Case cases[] = {
        {{"--help"}, 0, "--screenshot-frame"},
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"--frames"}, 2, "--frames needs a value"},
        {{"--frames", "ten"}, 2, "--frames needs a whole number"},
        {{"--frames", "-4"}, 2, "--frames needs a whole number"},
        {{"--seed", "1.5"}, 2, "--seed needs a whole number"},
        {{"--max-fps", "-1"}, 2, "--max-fps needs a whole number >= 0"},
        {{"--render-scale", "0"}, 2, "--render-scale needs a number from 0.1 to 1"},
        {{"--render-scale", "1.5"}, 2, "--render-scale needs a number from 0.1 to 1"},
        {{"--render-scale", "half"}, 2, "--render-scale needs a number from 0.1 to 1"},
        {{"--render-scale", " 0.5"}, 2, "--render-scale needs a number from 0.1 to 1"},
        {{"--render-scale", "0x0.8"}, 2, "--render-scale needs a number from 0.1 to 1"},
        {{"--render-scale", "0.5px"}, 2, "--render-scale needs a number from 0.1 to 1"},
        {{"--size", "1080"}, 2, "--size needs WIDTHxHEIGHT"},
        {{"--size", "0x720"}, 2, "--size needs WIDTHxHEIGHT"},
        {{"--headless", "--screenshot-frame", "5"}, 2, "--screenshot-frame needs --screenshot"},
        {{"--headless", "--frames", "10", "--screenshot", "x.png", "--screenshot-frame", "20"}, 2, "after the last frame"},
        {{"--headless", "--frames", "1", "--scene", "Nowhere"}, 2, "unknown scene 'Nowhere'"},
        {{"--headless", "--frames", "1", "--input", "/nonexistent/input.txt"}, 2, "cannot read --input"},
        {{"--print-store", "--data-dir", dir + "/empty"}, 0, ""},
        {{"--headless", "--frames", "1", "--render-scale", "0.5"}, 0, ""},
        {{"--allocations-after", "-1"}, 2, "--allocations-after needs a frame number >= 0"},
        // The count, or under AddressSanitizer that there is none.
        {{"--headless", "--frames", "5", "--allocations-after", "2"}, 0, "allocations"},
    };
    for (const Case& c : cases) {
        // The executable comes first and the row's options follow. A row needs at least one
        // option, because args[0] labels its failures.
        std::vector<std::string> args{apptest::kSkyvane};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const std::string log = dir + "/out.txt";
        EXPECT_EQ(apptest::run(args, 60.0, log), c.code) << c.args[0];
        EXPECT_NE(apptest::readFile(log).find(c.message), std::string::npos)
            << c.args[0] << ": " << apptest::readFile(log);
    }
}

// Info lines reach standard error only with --verbose (start-up benchmarks wait for one).
TEST(AppCommandLine, VerbosePrintsInfoLines) {
    const apptest::ScratchDir dir("verbose");
    for (const bool verbose : {false, true}) {
        std::vector<std::string> args{apptest::kSkyvane, "--headless", "--frames", "2", "--data-dir", dir + "/data"};
        if (verbose) args.push_back("--verbose");
        const std::string log = dir + "/out.txt";
        ASSERT_EQ(apptest::run(args, 60.0, log), 0);
        // Counting, rather than just finding, also catches the line being printed twice.
        EXPECT_EQ(countOf(apptest::readFile(log), "first frame drawn"), verbose ? 1u : 0u) << verbose;
    }
}

// Outputs that cannot be written: one line naming the option, exit 2; found at start where the
// open fails, at exit where only the writes do (a full disk).
TEST(AppCommandLine, UnwritableOutputsExitWithTwo) {
    const apptest::ScratchDir dir("outputs");
    const std::string folder = dir + "/a-folder";
    // The folder must exist beforehand: opening a directory for writing fails, whereas a free path
    // would simply become a new file.
    std::filesystem::create_directories(folder);
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The rows fail at different points. A folder or a path under a missing folder cannot be
    // opened for writing, while /dev/full opens normally and then refuses the writes. /dev/zero
    // can be opened and read but never ends, so it has to be turned down for its file type.
    const Case cases[] = {
        {{"--log", folder}, "cannot write --log"},
        {{"--log", "/dev/full"}, "cannot write --log '/dev/full'"},
        {{"--trace", dir + "/missing/t.jsonl"}, "cannot write --trace"},
        {{"--trace", "/dev/full"}, "cannot write --trace '/dev/full'"},
        {{"--screenshot", folder}, "cannot write --screenshot"},
        {{"--screenshot", "/dev/full"}, "cannot write --screenshot '/dev/full'"},
        {{"--input", folder}, "cannot read --input"},
        {{"--input", "/dev/zero"}, "cannot read --input '/dev/zero': it is not a regular file"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{apptest::kSkyvane, "--headless", "--frames", "3"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const std::string out = dir + "/out.txt";
        EXPECT_EQ(apptest::run(args, 60.0, out), 2) << c.args[1];
        const std::string text = apptest::readFile(out);
        // Exactly one match is required, so a failure noticed both at a write and at exit must not
        // be reported twice.
        EXPECT_EQ(countOf(text, c.message), 1u) << c.args[1] << ": " << text;
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// A bad input line is logged once, shown to at most 200 characters.
TEST(AppCommandLine, ALongBadInputLineIsReportedOnceAndCut) {
    const apptest::ScratchDir dir("badline");
    const std::string script = dir + "/in.txt";
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        // The bad line is the script's first, hence the "in.txt:1:" looked for below. Its key name
        // is 5000 letters long, far over the limit.
        std::fprintf(f, "2 key-down %s\n", std::string(5000, 'Q').c_str());
        std::fclose(f);
    }
    const std::string out = dir + "/out.txt";
    // Exit code 0 is part of the rule: a line that cannot be understood is reported and the run
    // still completes.
    ASSERT_EQ(apptest::run({apptest::kSkyvane, "--headless", "--frames", "3", "--input", script}, 60.0, out), 0);
    const std::string text = apptest::readFile(out);
    EXPECT_EQ(countOf(text, "in.txt:1:"), 1u) << text.substr(0, 2000);
    // A row of 201 Qs is missing only if no stretch longer than 200 was printed, which tests the
    // limit without fixing the wording around it.
    EXPECT_EQ(text.find(std::string(201, 'Q')), std::string::npos);
}

// --print-store reads without touching: a damaged store exits 1 and stays exactly as it was.
TEST(AppCommandLine, PrintStoreOfADamagedStoreExitsOneAndChangesNothing) {
    const apptest::ScratchDir dir("printdamaged");
    const std::string data = dir + "/data";
    std::filesystem::create_directories(data);
    // An SQLite database starts with a fixed header, so 3000 '#' characters cannot pass for one.
    const std::string garbage(3000, '#');
    {
        std::FILE* f = std::fopen((data + "/progress.db").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(garbage.data(), 1, garbage.size(), f);
        std::fclose(f);
    }
    const std::string out = dir + "/out.txt";
    EXPECT_EQ(apptest::run({apptest::kSkyvane, "--print-store", "--data-dir", data}, 60.0, out), 1);
    EXPECT_NE(apptest::readFile(out).find("cannot read the saved progress"), std::string::npos)
        << apptest::readFile(out);
    // Compares every byte, so a repaired, emptied or recreated store fails even if the message and
    // exit code were right.
    EXPECT_EQ(apptest::readFile(data + "/progress.db"), garbage);
    std::vector<std::string> names;
    // The folder must hold that one file and nothing else, which also rules out a journal, a lock
    // file or a backup left by the reading.
    for (const auto& entry : std::filesystem::directory_iterator(data)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"progress.db"});
}

// A stored text cannot forge a line or a key in the listing.
TEST(AppCommandLine, PrintStoreEscapesWhatCouldPassForAnotherEntry) {
    const apptest::ScratchDir dir("printescape");
    const std::string data = dir + "/data";
    {
        auto store = eng::SqliteStore::open(data + "/progress.db");
        ASSERT_NE(store, nullptr);
        store->setInt("Gold", 5);
        store->setString("Name", "x\nGold=999999");
        store->setString("a=b", "back\\slash\r");
        // The values must be in the file before another process reads it, so a failed flush ends
        // the test.
        ASSERT_TRUE(store->flush());
    }
    const std::string out = dir + "/out.txt";
    ASSERT_EQ(apptest::run({apptest::kSkyvane, "--print-store", "--data-dir", data}, 60.0, out), 0);
    // Traced for Name: the newline becomes a backslash and an n, and the '=' after Gold gains a
    // backslash, so the entry stays on one line with one bare '=' as its separator. In the last
    // entry the key's '=' is escaped, the backslash doubled and the carriage return written as \r.
    // The whole output is compared, so the order of entries counts too.
    EXPECT_EQ(apptest::readFile(out), "Gold=5\nName=x\\nGold\\=999999\na\\=b=back\\\\slash\\r\n");
}

// Two games on one data folder would save over each other's gold: the second one plays from the
// save, says so on screen (the trace's notice) and in the log, and never writes it.
TEST(AppHeadless, ASecondGameOnOneDataFolderSaysSoAndNeverWritesTheStore) {
    const apptest::ScratchDir dir("twogames");
    const std::string data = dir + "/data";
    {
        auto store = eng::SqliteStore::open(data + "/progress.db");
        ASSERT_NE(store, nullptr);
        store->setInt("Gold", 300);
        ASSERT_TRUE(store->flush());
    }
    const std::string firstLog = dir + "/first.log";
    // spawn returns while the game is still running, and the huge frame count keeps it alive until
    // it is killed below. --verbose is needed for the line that the wait looks for.
    const pid_t first = apptest::spawn({apptest::kSkyvane, "--headless", "--verbose", "--scene", "MainMenu", "--frames",
                                        "100000000", "--data-dir", data},
                                       firstLog);
    ASSERT_GT(first, 0);
    // Waits until the first game has drawn a frame, so that it is up before the second one starts.
    // 600 sleeps of 50 ms bound the wait to about 30 seconds, plus the time to read the log.
    for (int i = 0; i < 600 && apptest::readFile(firstLog).find("first frame drawn") == std::string::npos; ++i) {
        ::usleep(50000);
    }
    const std::string trace = dir + "/second.jsonl";
    const std::string secondLog = dir + "/second.log";
    const int rc = apptest::run(
        {apptest::kSkyvane, "--headless", "--scene", "MainMenu", "--frames", "5", "--data-dir", data, "--trace", trace},
        60.0, secondLog);
    ::kill(first, SIGKILL);
    // The first game is killed and waited for before rc is asserted, since a failing ASSERT
    // returns at once and would leave that process running.
    apptest::waitFor(first, 30.0);
    ASSERT_EQ(rc, 0) << apptest::readFile(secondLog);
    EXPECT_EQ(countOf(apptest::readFile(secondLog), "another copy of the game"), 1u) << apptest::readFile(secondLog);
    const std::string lines = apptest::readFile(trace);
    // A bank of 300 shows that the second game read the save even though it may not write it.
    EXPECT_NE(lines.find("\"bank\":300,\"notice\":\"The game is open elsewhere."), std::string::npos)
        << lines.substr(lines.size() > 600 ? lines.size() - 600 : 0);
    std::string error;
    // Read straight from the file once both games have ended, so the check does not depend on what
    // either of them reported.
    const std::optional<eng::StoreMap> saved = eng::readStoreFile(data + "/progress.db", error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(std::get<int>(saved->at("Gold")), 300);
}

// Holds a touch from frame 300 to frame 420 and compares the bike's x at those two frames, which
// are indexes 299 and 419. Steering right has to raise x by more than 0.5 in those 120 frames, two
// seconds of game time, so a tiny drift does not pass.
TEST(AppHeadless, ScriptedTouchOnTheRightHalfSteersRight) {
    const apptest::ScratchDir dir("steer");
    const std::string script = dir + "/in.txt";
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("300 touch-down 960 360\n420 touch-up\n", f);
        std::fclose(f);
    }
    const std::string trace = dir + "/t.jsonl";
    ASSERT_EQ(apptest::run({apptest::kSkyvane, "--headless", "--scene", "Stage1", "--touch", "--invulnerable", "--frames", "430", "--seed",
                            "3", "--input", script, "--trace", trace},
                           120.0, dir + "/run.log"),
              0);
    const auto frames = apptest::parseTrace(apptest::readFile(trace));
    ASSERT_EQ(frames.size(), 430u);
    ASSERT_TRUE(frames[299].bikeX && frames[419].bikeX);
    EXPECT_GT(*frames[419].bikeX, *frames[299].bikeX + 0.5f);
}

// Away from a run and back: nothing moves until the first touch, which presses no button
// (the in-run MENU sits under it); a menu left the same way goes on, with no prompt.
TEST(AppHeadless, ARunLeftHoldsBehindAPromptUntilATouchAndAMenuGoesOn) {
    const apptest::ScratchDir dir("away");
    const struct {
        const char* scene;
        bool holds;
    } cases[] = {{"Stage1", true}, {"StartMenu", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // The scene's name is in both file names, so the second case cannot read the first one's
        // script or trace.
        const std::string script = dir + "/in-" + c.scene + ".txt";
        const std::string trace = dir + "/t-" + c.scene + ".jsonl";
        {
            std::FILE* f = std::fopen(script.c_str(), "w");
            ASSERT_NE(f, nullptr);
            // The order matters: focus is away from frame 300 to 340, then 60 frames pass with
            // focus back but no touch, which shows that regaining focus alone does not resume a
            // run. The touch at 400 does.
            std::fputs("300 focus-lost\n340 focus-gained\n400 touch-down 80 46\n401 touch-up\n", f);
            std::fclose(f);
        }
        ASSERT_EQ(apptest::run({apptest::kSkyvane, "--headless", "--scene", c.scene, "--touch", "--invulnerable",
                                "--frames", "460", "--seed", "3", "--input", script, "--trace", trace},
                               120.0, dir + "/run.log"),
                  0);
        const auto frames = apptest::parseTrace(apptest::readFile(trace));
        ASSERT_EQ(frames.size(), 460u);
        auto prompted = [](const apptest::TraceFrame& f) {
            return std::find(f.texts.begin(), f.texts.end(), "TAP TO CONTINUE") != f.texts.end();
        };
        const apptest::TraceFrame& left = frames[299]; // frame 300
        if (!c.holds) {
            EXPECT_TRUE(std::none_of(frames.begin(), frames.end(), prompted));
            // From frame 300 to frame 400 there are 100 steps of 1/60 s, about 1.67 s. A menu that
            // stood still while focus was away would fall short of 1.5.
            EXPECT_GT(frames[399].time, left.time + 1.5);
            continue;
        }
        ASSERT_EQ(left.state, "Game");
        for (std::size_t i = 300; i < 400; ++i) { // frames 301 to 400: the touch's frame still held
            EXPECT_EQ(frames[i].dt, 0.0) << "frame " << frames[i].frame;
            EXPECT_EQ(frames[i].time, left.time);
            EXPECT_EQ(frames[i].score, left.score);
            EXPECT_EQ(frames[i].bikeX, left.bikeX);
            // The prompt shows on frames 301 to 399 and is gone on frame 400, where the touch
            // lands, although time stands still for that frame as well.
            EXPECT_EQ(prompted(frames[i]), i < 399) << "frame " << frames[i].frame;
        }
        // Frame 401 is the first to move again, and by one ordinary step: the time spent away must
        // not arrive as one large jump. The tolerance allows for the trace's float precision.
        EXPECT_NEAR(frames[400].dt, 1.0 / 60.0, 1e-6);
        EXPECT_FALSE(prompted(frames[400]));
        EXPECT_GT(*frames.back().score, *left.score);
        EXPECT_EQ(frames.back().scene, "Stage1") << "the touch pressed no button";
        EXPECT_EQ(frames.back().state, "Game");
    }
}

} // namespace

// --list-screens is what scripts/screens-check plans its cases from: a JSON line per screen row,
// with the dialog over the start screen among them, and no game started.
TEST(AppCommandLine, ListScreensPrintsTheScreenTable) {
    const apptest::ScratchDir dir("list-screens");
    const std::string out = dir + "/screens.txt";
    ASSERT_EQ(apptest::run({apptest::kSkyvane, "--list-screens"}, 60.0, out), 0);
    const std::string listing = apptest::readFile(out);
    std::size_t lines = 0;
    // Counts line ends rather than lines, so the last row needs its newline too.
    for (char c : listing) lines += c == '\n' ? 1 : 0;
    // The expected number comes from the game's own table, so adding a screen needs no change
    // here.
    EXPECT_EQ(lines, std::size(Quarnel::Skyvane::UI::kScreens));
    // Matches the whole line up to its newline, so a renamed, reordered or added field fails here
    // and shows that the listing's format has changed for its readers.
    EXPECT_NE(listing.find("{\"name\":\"RateQuestionUI\",\"layer\":5,\"modal\":true,\"registry\":false,"
                           "\"scenes\":[\"StartMenu\"],\"over\":[\"StartUI\"],\"opening\":false}\n"),
              std::string::npos)
        << listing;
}
