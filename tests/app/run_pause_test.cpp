// A run as a thumb plays it, from the command line in both languages: the phone's back pauses it
// (the time in the trace stands, only the dialog's keys can be reached), a finger on RESUME
// takes it up again; the steering hint waits for the run proper and goes with the first steer.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "app_paths.h"
#include "process.h"
#include "trace.h"

namespace {

bool has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(AppRun, BackPausesTheRunAndAFingerOnResumeTakesItUpInBothLanguages) {
    for (const char* language : {"EN", "FA"}) {
        SCOPED_TRACE(language);
        const apptest::ScratchDir dir(std::string("pause_") + language);
        const std::string input = dir + "/input.txt";
        // The run proper starts at about frame 181; back at 300, RESUME at 420, a steer at 500.
        std::ofstream(input) << "300 key-down Escape\n301 key-up Escape\n420 tap PauseUI.Btn_Resume\n"
                             << "500 touch-down 1200 600\n510 touch-up\n";
        const std::string trace = dir + "/trace.jsonl";
        const int rc = apptest::run({apptest::kSkyvane, "--headless", "--scene", "Stage1", "--touch", "--seed", "3",
                                     "--invulnerable", "--language", language, "--data-dir", dir + "/data", "--frames",
                                     "560", "--input", input, "--trace", trace},
                                    120.0, dir + "/run.log");
        ASSERT_EQ(rc, 0) << apptest::readFile(dir + "/run.log").substr(0, 4000);
        const auto frames = apptest::parseTrace(apptest::readFile(trace));
        ASSERT_EQ(frames.size(), 560u);
        const auto at = [&](long frame) -> const apptest::TraceFrame& {
            return frames[static_cast<std::size_t>(frame - 1)];
        };

        EXPECT_FALSE(has(at(299).screens, "PauseUI"));
        for (long f = 301; f <= 419; ++f) {
            ASSERT_TRUE(has(at(f).screens, "PauseUI")) << f;
            EXPECT_EQ(at(f).time, at(301).time) << f;
            EXPECT_EQ(at(f).score, at(301).score) << f;
            for (const apptest::TraceButton& b : at(f).buttons) {
                EXPECT_EQ(b.handler.rfind("PauseUI.", 0), 0u) << f << ": " << b.handler << " under the dialog";
            }
        }
        EXPECT_FALSE(has(at(422).screens, "PauseUI"));
        EXPECT_GT(at(440).time, at(301).time);
        EXPECT_GT(*at(559).score, *at(301).score);
        EXPECT_EQ(at(559).scene, "Stage1");
    }
}

// The hint's words are the sheet's; in English they can be read in the trace.
TEST(AppRun, TheSteeringHintShowsFromTheRunProperUntilTheFirstSteer) {
    const apptest::ScratchDir dir("hint");
    const std::string input = dir + "/input.txt";
    std::ofstream(input) << "400 touch-down 1200 600\n410 touch-up\n";
    const std::string trace = dir + "/trace.jsonl";
    const int rc =
        apptest::run({apptest::kSkyvane, "--headless", "--scene", "Stage1", "--touch", "--seed", "3", "--invulnerable",
                      "--data-dir", dir + "/data", "--frames", "450", "--input", input, "--trace", trace},
                     120.0, dir + "/run.log");
    ASSERT_EQ(rc, 0) << apptest::readFile(dir + "/run.log").substr(0, 4000);
    const auto frames = apptest::parseTrace(apptest::readFile(trace));
    ASSERT_EQ(frames.size(), 450u);
    const auto hint = [&](long frame) {
        return has(frames[static_cast<std::size_t>(frame - 1)].texts, "HOLD LEFT OR RIGHT TO STEER");
    };
    EXPECT_EQ(frames[99].state, "GoBehind");
    EXPECT_FALSE(hint(100)) << "the opening steers nothing";
    EXPECT_EQ(frames[249].state, "Game");
    EXPECT_TRUE(hint(250));
    EXPECT_TRUE(hint(399));
    EXPECT_FALSE(hint(440)) << "gone with the first steer";
}

} // namespace
