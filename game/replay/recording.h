#pragma once
// What makes a run play again exactly: where it started (scene, bike, the generator's state, the
// run time, the keys and touches) and, per frame, the time step and the input events. The
// bike's path rides along, sampled, for a ghost to follow without playing the run.
//
// Stored form: "SKVR", a format byte, then a zlib stream of the fields below, integers as
// varints (signed ones zig-zagged), time steps as runs of equal values (in ticks where they are whole ticks), events
// and the path delta-coded. A link carries the stored form in base64url. Decoding is outside input: sizes are bounded
// and every field is checked before it is used.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/input/input.h"

namespace Quarnel::Skyvane::Replay {

// Where the ghost's bike was: tube position in 1/256 units and roll in 1/64 degree.
struct PathSample {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t roll = 0;
    bool operator==(const PathSample&) const = default;
};

// Frames of one time step.
struct StepRun {
    double dt = 0.0;
    std::uint32_t frames = 0;
    bool operator==(const StepRun&) const = default;
};

struct FrameEvent {
    std::uint32_t frame = 0; // from 0, the run's first frame
    eng::Input::Event event;
    bool operator==(const FrameEvent&) const = default;
};

struct Recording {
    std::string version; // the game's build that made it
    std::string content; // what the catalogue held then (contentStamp)
    std::string scene;
    int bike = 0;
    bool invulnerable = false;
    bool touch = false; // steered by touch rather than keys
    int screenWidth = 1280;
    int screenHeight = 720;
    // Where the run starts: the run time before its first frame; the generator and the input as
    // they were when its scene loaded in that frame (its first frame's key edges included).
    double startTime = 0.0;
    eng::Random::State random;
    eng::Input::KeyFlags heldKeys{};
    eng::Input::KeyFlags pressedKeys{};
    eng::Input::KeyFlags releasedKeys{};
    std::vector<eng::Touch> touches;
    std::vector<StepRun> steps;
    std::vector<FrameEvent> events; // in frame order
    std::vector<PathSample> path;   // one every kPathEvery frames, from frame 0
    int score = 0;
    int gold = 0;

    std::uint32_t frameCount() const;
    // The step of `frame` (from 0); 0 past the end.
    double step(std::uint32_t frame) const;
    void addStep(double dt);
};

inline constexpr std::uint32_t kPathEvery = 3;
// A real clock's steps are counted in these parts of a second (about 0.24 ms), the remainder
// carried into the next step, so they repeat and code small; a fixed step is kept as it is.
inline constexpr std::int64_t kStepTicks = 4096;
// About 36 minutes at 60 frames a second: a longer run is not kept.
inline constexpr std::uint32_t kMaxFrames = 1u << 17;
inline constexpr std::size_t kMaxEvents = 1u << 16;
inline constexpr std::size_t kMaxText = 64;
inline constexpr std::size_t kMaxTouches = 10;
// Inflated size cap: well above what kMaxFrames can fill.
inline constexpr std::size_t kMaxRawBytes = 4u << 20;
inline constexpr std::size_t kMaxStoredBytes = 2u << 20;

std::string encode(const Recording& r);
// nullopt with the reason in `error` (a short text for the player and the log).
std::optional<Recording> decode(std::string_view bytes, std::string* error = nullptr);

// base64url without padding, for the store and a link's fragment.
std::string toText(std::string_view bytes);
std::optional<std::string> fromText(std::string_view text);

} // namespace Quarnel::Skyvane::Replay
