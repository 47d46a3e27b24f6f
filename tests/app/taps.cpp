/*
 * Builds an input script step by step and plays it in one game run. Steps add their wait to a
 * running frame counter, which stamps the script's lines and later sets how long the run lasts.
 * playTaps writes the script, runs the game, checks its exit code and log, parses the trace, then
 * starts the game again on the same data folder to print the store. The last helpers query the
 * parsed frames.
 */
#include "taps.h"

#include <fstream>
#include <sstream>

#include "app_paths.h"
#include "process.h"

namespace apptest {

Taps& Taps::tap(const std::string& handler, int wait) {
    frame_ += wait;
    script_ += std::to_string(frame_) + " tap " + handler + "\n";
    return *this;
}

// The counter is left on the release, so the next wait counts from there: on a new script,
// hold(1100, 360, 100, 300) writes touch-down at 300 and touch-up at 400.
Taps& Taps::hold(int x, int y, int frames, int wait) {
    frame_ += wait;
    script_ += std::to_string(frame_) + " touch-down " + std::to_string(x) + " " + std::to_string(y) + "\n";
    frame_ += frames;
    script_ += std::to_string(frame_) + " touch-up\n";
    return *this;
}

Taps& Taps::wait(int frames) {
    frame_ += frames;
    return *this;
}

::testing::AssertionResult playTaps(const Taps& taps, const std::vector<std::string>& args, const std::string& dir,
                                    const std::string& dataDir, int after, Played& out) {
    const std::string input = dir + "/taps.txt";
    const std::string trace = dir + "/taps.jsonl";
    const std::string log = dir + "/taps.log";
    std::ofstream(input) << taps.script();
    std::vector<std::string> a = {kSkyvane, "--headless", "--seed", "3", "--data-dir", dataDir, "--log", log};
    a.insert(a.end(), args.begin(), args.end());
    a.insert(a.end(), {"--frames", std::to_string(taps.frame() + after), "--input", input, "--trace", trace});
    const int rc = run(a, 120.0, dir + "/taps.out");
    out.log = readFile(log);
    if (rc != 0) return ::testing::AssertionFailure() << "the game exited with " << rc << ": " << readFile(dir + "/taps.out");
    // Exit code 0 does not rule out a missed tap, so the log is searched too, and only the text
    // from the match to the end of its line is quoted.
    if (const std::size_t at = out.log.find(": tap "); at != std::string::npos) {
        return ::testing::AssertionFailure() << "a tap missed: " << out.log.substr(at, out.log.find('\n', at) - at);
    }
    out.frames = parseTrace(readFile(trace));
    const std::string listing = dir + "/store.txt";
    if (run({kSkyvane, "--print-store", "--data-dir", dataDir}, 60.0, listing) != 0) {
        return ::testing::AssertionFailure() << "the store could not be read: " << readFile(listing);
    }
    out.store.clear();
    std::istringstream in(readFile(listing));
    for (std::string line; std::getline(in, line);) {
        const std::size_t eq = line.find('=');
        // Splits at the first '=', so a value may hold more of them; lines without one are
        // skipped.
        if (eq != std::string::npos) out.store[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return ::testing::AssertionSuccess();
}

std::vector<TraceFrame> framesFrom(const std::vector<TraceFrame>& frames, long from) {
    std::vector<TraceFrame> out;
    for (const TraceFrame& f : frames) {
        if (f.frame >= from) out.push_back(f);
    }
    return out;
}

bool shows(const TraceFrame& f, const std::string& handler) {
    for (const TraceButton& b : f.buttons) {
        if (b.handler == handler) return true;
    }
    return false;
}

bool hasText(const TraceFrame& f, const std::string& text) {
    for (const std::string& t : f.texts) {
        if (t == text) return true;
    }
    return false;
}

} // namespace apptest
