#pragma once
// The command line of the `skyvane` executable.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/scene_names.h"

namespace skyvane {

struct Options {
    std::string scene = Quarnel::Skyvane::kSplashScene;
    bool headless = false;
    std::int64_t frames = -1; // -1: until the game quits
    bool hasSeed = false;
    int seed = 0;
    bool invulnerable = false;
    bool touch = false;
    std::string dataDir;      // empty: the platform's folder (window) or an in-memory store (headless)
    std::string logFile;
    std::string inputFile;
    std::string screenshotFile;
    std::int64_t screenshotFrame = -1; // -1: the last frame (--frames), else frame 1
    bool printStore = false;
    bool listScreens = false; // print the screen table and exit
    std::string traceFile;
    std::string recordFile; // the recording of the run played
    std::string replayFile; // a recording to play instead of a scene
    int width = 1280;  // --size: the window's, or the headless screen's, pixels
    int height = 720;
    int maxFps = -1;      // -1: the display's refresh rate; 0: no cap (window only)
    float renderScale = 0.0f; // the 3D view's share of the screen's resolution; 0: automatic
    bool verbose = false; // info lines on stderr too
    std::vector<std::string> screens; // --screen: the screens shown alone from the second frame on
    std::string language;             // --language: the headless device's language code
    std::int64_t allocationsAfter = -1; // --allocations-after: count allocations from this frame on; -1: not
};

enum class ParseResult { Run, Help, Error };

// Parses argv[1..]; on Error, `error` says what was wrong.
ParseResult parseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

// The --help text.
const char* usage();

} // namespace skyvane
