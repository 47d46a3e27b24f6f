// The settings as a player meets them: set by taps on the settings screen, kept over a restart
// beside the progress, and heard, felt and seen in the trace; reduced motion changes the camera
// and nothing of the run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app_paths.h"
#include "process.h"

namespace {

std::map<std::string, std::string> printStore(const std::string& data, const std::string& out) {
    EXPECT_EQ(apptest::run({apptest::kSkyvane, "--print-store", "--data-dir", data}, 60.0, out), 0);
    std::map<std::string, std::string> store;
    std::istringstream in(apptest::readFile(out));
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (eq != std::string::npos) store[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return store;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '}') out.push_back(line);
    }
    return out;
}

// The text of a field's value in a trace line, up to the next top-level field.
std::string field(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const auto at = line.find(key);
    if (at == std::string::npos) return {};
    std::size_t i = at + key.size();
    int depth = 0;
    const std::size_t from = i;
    for (bool quoted = false; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\') ++i;
            else if (c == '"') quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            if (depth == 0) break;
            --depth;
        } else if (c == ',' && depth == 0) {
            break;
        }
    }
    return line.substr(from, i - from);
}

// The line without the fields the camera and the effects' look may change.
std::string withoutCamera(std::string line) {
    for (const char* name : {"rig", "camera", "reducedMotion"}) {
        const std::string key = ",\"" + std::string(name) + "\":";
        const auto at = line.find(key);
        if (at != std::string::npos) line.erase(at, key.size() + field(line, name).size());
    }
    return line;
}

std::vector<float> numbers(const std::string& list) {
    std::vector<float> out;
    std::string s = list;
    for (char& c : s) {
        if (c == '[' || c == ']' || c == ',') c = ' ';
    }
    std::istringstream in(s);
    for (float v = 0.0f; in >> v;) out.push_back(v);
    return out;
}

// The music's and the effects' volume in a trace line.
std::vector<float> volumes(const std::string& line) {
    std::string v = field(line, "volumes");
    for (const char* key : {"\"music\":", "\"effects\":"}) {
        const auto at = v.find(key);
        if (at != std::string::npos) v.replace(at, std::string(key).size(), " ");
    }
    for (char& c : v) {
        if (c == '{' || c == '}' || c == ',') c = ' ';
    }
    std::vector<float> out;
    std::istringstream in(v);
    for (float x = 0.0f; in >> x;) out.push_back(x);
    return out;
}

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Sets an environment variable for the processes this test starts, and puts it back after.
struct EnvironmentValue {
    std::string name;
    EnvironmentValue(std::string n, const char* value) : name(std::move(n)) {
        if (value) setenv(name.c_str(), value, 1);
        else unsetenv(name.c_str());
    }
    ~EnvironmentValue() { unsetenv(name.c_str()); }
};

} // namespace

// Three steps down on the music, one on the effects, vibration off and reduced motion on, by
// taps on the screen the main menu's SETTINGS opens; a new start reads them back, and the
// progress keys beside them are what an untouched store holds.
TEST(AppSettings, TappedSettingsAreKeptOverARestartAndReachTheSound) {
    const EnvironmentValue quietSystem("SKYVANE_REDUCED_MOTION", nullptr);
    const apptest::ScratchDir dir("settings");
    const std::string data = dir + "/data";
    const std::string fresh = dir + "/fresh";
    const std::string script = dir + "/taps.txt";
    writeFile(script, "10 tap MainMenuUI.BtnOpenSettings\n"
                      "20 tap SettingsUI.BtnMusicDown\n"
                      "30 tap SettingsUI.BtnMusicDown\n"
                      "40 tap SettingsUI.BtnMusicDown\n"
                      "50 tap SettingsUI.BtnEffectsDown\n"
                      "60 tap SettingsUI.BtnVibration\n"
                      "70 tap SettingsUI.BtnReducedMotion\n"
                      "80 tap SettingsUI.BtnBack\n");
    const std::string trace = dir + "/first.jsonl";
    ASSERT_EQ(apptest::run({apptest::kSkyvane, "--headless", "--scene", "MainMenu", "--frames", "100", "--data-dir",
                            data, "--input", script, "--trace", trace},
                           60.0, dir + "/first.log"),
              0)
        << apptest::readFile(dir + "/first.log");
    const auto first = lines(apptest::readFile(trace));
    ASSERT_EQ(first.size(), 100u);
    // The sources' own volumes times the player's: 70 % of the music's, 90 % of the effects'.
    const std::vector<float> before = volumes(first[5]), after = volumes(first.back());
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_NEAR(after[0], 0.7f * before[0], 1e-5f);
    EXPECT_NEAR(after[1], 0.9f * before[1], 1e-5f);
    EXPECT_EQ(field(first[5], "reducedMotion"), "false");
    EXPECT_EQ(field(first.back(), "reducedMotion"), "true");
    EXPECT_EQ(field(first.back(), "screens"), "[\"MainMenuUI\"]");

    auto store = printStore(data, dir + "/store.txt");
    EXPECT_EQ(store["MusicVolume"], "70");
    EXPECT_EQ(store["EffectsVolume"], "90");
    EXPECT_EQ(store["Vibration"], "0");
    EXPECT_EQ(store["ReducedMotion"], "1");

    // The fourteen progress keys are as a start that never opened the settings leaves them.
    ASSERT_EQ(apptest::run({apptest::kSkyvane, "--headless", "--scene", "MainMenu", "--frames", "100", "--data-dir",
                            fresh, "--input", script},
                           60.0, dir + "/fresh.log"),
              0);
    auto untouched = printStore(fresh, dir + "/untouched.txt");
    for (const auto& [key, value] : untouched) {
        if (key == "MusicVolume" || key == "EffectsVolume" || key == "Vibration" || key == "ReducedMotion") continue;
        EXPECT_EQ(store[key], value) << key;
    }

    const std::string again = dir + "/again.jsonl";
    ASSERT_EQ(apptest::run({apptest::kSkyvane, "--headless", "--scene", "MainMenu", "--frames", "5", "--data-dir", data,
                            "--trace", again},
                           60.0, dir + "/again.log"),
              0)
        << apptest::readFile(dir + "/again.log");
    const auto second = lines(apptest::readFile(again));
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(volumes(second.front()), after);
    EXPECT_EQ(field(second.front(), "reducedMotion"), "true");
}

// The same seed, left to crash into the road's blocks, with and without the system's reduced
// motion: every field but the camera's is the same in every frame, pulses included; the camera
// shakes less.
TEST(AppSettings, ReducedMotionDampsTheCameraAndLeavesTheRunAsItWas) {
    const apptest::ScratchDir dir("motion");
    std::vector<std::string> runs[2];
    for (const bool reduced : {false, true}) {
        const EnvironmentValue system("SKYVANE_REDUCED_MOTION", reduced ? "1" : nullptr);
        const std::string trace = dir + (reduced ? "/reduced.jsonl" : "/full.jsonl");
        ASSERT_EQ(apptest::run({apptest::kSkyvane, "--headless", "--scene", "Stage1", "--frames", "2400", "--seed", "4",
                                "--data-dir", dir + (reduced ? "/reduced" : "/full"), "--trace", trace},
                               120.0, dir + "/run.log"),
                  0)
            << apptest::readFile(dir + "/run.log");
        runs[reduced] = lines(apptest::readFile(trace));
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    float shake[2] = {0.0f, 0.0f};
    std::size_t pulses = 0, cameraDiffers = 0;
    for (std::size_t i = 0; i < runs[0].size(); ++i) {
        ASSERT_EQ(withoutCamera(runs[0][i]), withoutCamera(runs[1][i])) << "frame " << i + 1;
        pulses += field(runs[0][i], "pulses") != "[]" ? 1 : 0;
        cameraDiffers += field(runs[0][i], "rig") != field(runs[1][i], "rig") ? 1 : 0;
        for (int r = 0; r < 2; ++r) {
            const std::vector<float> c = numbers(field(runs[r][i], "camera"));
            const std::vector<float> c0 = numbers(field(runs[r][0], "camera"));
            if (c.size() == 3 && c0.size() == 3) {
                shake[r] = std::max(shake[r], std::hypot(c[0] - c0[0], c[1] - c0[1]));
            }
        }
    }
    EXPECT_EQ(field(runs[1].back(), "reducedMotion"), "true");
    EXPECT_GT(pulses, 0u) << "the run met no obstacle; the comparison proves little";
    EXPECT_GT(cameraDiffers, 0u);
    EXPECT_GT(shake[0], 0.0f);
    EXPECT_LE(shake[1], 0.25f * shake[0]);
}
