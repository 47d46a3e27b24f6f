/*
 * Runs the game binary headless and judges --record and --replay by what it leaves behind: exit
 * codes, logs and traces. The first test feeds a fixed input script into a seeded run, plays its
 * recording back and compares the two traces by line index. The second passes paths that hold no
 * playable recording and checks the code and the message. Each test works in a scratch folder of
 * its own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app_paths.h"
#include "process.h"

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

void write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Each line leads with its frame. Space goes down at 300 while LeftArrow is held from 260 to 380,
// so the recording has to carry overlapping keys as well as a touch.
const char* const kSteering =
    "150 key-down RightArrow\n210 key-up RightArrow\n260 key-down LeftArrow\n"
    "300 key-down Space\n301 key-up Space\n380 key-up LeftArrow\n"
    "450 touch-down 1000 300\n520 touch-up\n600 key-down LeftControl\n601 key-up LeftControl\n";

} // namespace

// A steered run recorded with --record and played with --replay: the replay's trace is the run's,
// line for line, up to the frame the run was lost in, where the replay ends and says it is one.
TEST(AppReplay, ARecordedRunPlaysBackWithTheSameTraceAndEndsWhereItWasLost) {
    const apptest::ScratchDir dir("replay");
    write(dir + "/input.txt", kSteering);
    ASSERT_EQ(apptest::run({apptest::kSkyvane, "--headless", "--scene", "Stage1", "--seed", "7", "--frames", "3000",
                            "--input", dir + "/input.txt", "--trace", dir + "/run.jsonl", "--record", dir + "/run.rec"},
                           120.0, dir + "/run.log"),
              0)
        << apptest::readFile(dir + "/run.log");
    const std::string recording = apptest::readFile(dir + "/run.rec");
    ASSERT_FALSE(recording.empty());
    // For 3000 frames this allows about 1.4 bytes a frame, so a recording that stored a full state
    // for each frame would fail here.
    EXPECT_LT(recording.size(), 4096u);

    ASSERT_EQ(
        apptest::run({apptest::kSkyvane, "--headless", "--replay", dir + "/run.rec", "--trace", dir + "/replay.jsonl"},
                     120.0, dir + "/replay.log"),
        0)
        << apptest::readFile(dir + "/replay.log");
    const auto run = linesOf(apptest::readFile(dir + "/run.jsonl"));
    const auto replay = linesOf(apptest::readFile(dir + "/replay.jsonl"));
    ASSERT_GT(replay.size(), 600u);
    // The run goes on tracing after the loss while the replay stops there. This also keeps every
    // index into run below in bounds, since they are all smaller than replay.size().
    ASSERT_LT(replay.size(), run.size()) << "the run was lost before its last frame";
    // Leaves out the replay's last line: with 900 lines it compares indexes 0 to 898, and index
    // 899 is compared in part below.
    for (std::size_t i = 0; i + 1 < replay.size(); ++i) ASSERT_EQ(replay[i], run[i]) << "frame " << i + 1;
    // The frame of the loss is the run's too, but for its lose screen, which says it is a
    // replay and keeps the viewer's own best.
    const std::string& lost = replay.back();
    // The same index as lost, so both lines describe one frame.
    const std::string& original = run[replay.size() - 1];
    // Only the part before the texts field is compared; that field and whatever follows it may
    // differ.
    EXPECT_EQ(lost.substr(0, lost.find("\"texts\":")), original.substr(0, original.find("\"texts\":")));
    EXPECT_NE(lost.find("\"texts\":[\"CRASHED\",\"REPLAY\",\"SCORE\""), std::string::npos) << lost;
    EXPECT_EQ(original.find("\"REPLAY\""), std::string::npos) << original;
    EXPECT_NE(replay.back().find("\"state\":\"Lose\""), std::string::npos);
    // One line before the loss the run must not be in Lose yet, which pins the replay's end to the
    // very frame of the loss and not a later one.
    EXPECT_EQ(run[replay.size() - 2].find("\"state\":\"Lose\""), std::string::npos) << "lost in the last frame";
}

TEST(AppReplay, AReplayThatCannotBePlayedSaysWhyAndExitsWithTwo) {
    const apptest::ScratchDir dir("bad_replay");
    write(dir + "/text.rec", "hello");
    // The length is passed explicitly, so all seven bytes are written whatever their values.
    // Unlike the plain text above, this file is expected to be reported as damaged.
    write(dir + "/cut.rec", std::string("SKVR\x02\x78\x01", 7));
    const struct {
        std::string file;
        const char* message;
    } cases[] = {
        {dir + "/missing.rec", "no such file"},
        {dir, "it is a folder"},
        {dir + "/text.rec", "this is no replay"},
        {dir + "/cut.rec", "damaged or cut short"},
    };
    for (const auto& c : cases) {
        // Shared by all cases: spawn truncates the log on opening, so each case reads only its own
        // output.
        const std::string out = dir + "/out.log";
        EXPECT_EQ(apptest::run({apptest::kSkyvane, "--headless", "--replay", c.file}, 60.0, out), 2) << c.file;
        const std::string log = apptest::readFile(out);
        EXPECT_NE(log.find("cannot play --replay"), std::string::npos) << log;
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
    }
}
