/*
 * Builds a tap script one press at a time by replaying: press runs the game from its start with
 * the script so far, finds the wanted button in the last traced frame and appends a tap there for
 * the next run. finish replays the completed script. Positions read in one run are used in the
 * next, so the start arguments must make runs repeat alike.
 */
#include "presser.h"

#include <fstream>
#include <regex>

#include "process.h"

namespace apptest {

Presser::Presser(std::vector<std::string> args, std::string dir) : args_(std::move(args)), dir_(std::move(dir)) {}

int Presser::runTo(int frames, const std::string& trace, const std::vector<std::string>& extra) {
    const std::string input = dir_ + "/input.txt";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the game starts.
    std::ofstream(input) << script_;
    std::vector<std::string> a = args_;
    a.insert(a.end(), {"--frames", std::to_string(frames), "--input", input, "--trace", trace});
    a.insert(a.end(), extra.begin(), extra.end());
    return run(a, 120.0, dir_ + "/run.log");
}

::testing::AssertionResult Presser::press(const std::string& handler, int wait) {
    // With frame_ at 1, a wait of 90 reads frame 91, presses at 92 and releases at 94, from where
    // the next wait counts.
    const int at = frame_ + wait;
    const std::string trace = dir_ + "/press.jsonl";
    if (const int rc = runTo(at, trace, {}); rc != 0) {
        return ::testing::AssertionFailure() << "the game exited with " << rc << " before " << handler << ": "
                                             << readFile(dir_ + "/run.log");
    }
    const std::string text = readFile(trace);
    // Starting at the second-last character passes over the newline that ends the trace.
    const std::size_t lastLine = text.rfind('\n', text.size() >= 2 ? text.size() - 2 : 0);
    const std::string last = text.substr(lastLine == std::string::npos ? 0 : lastLine + 1);
    const std::regex button("\\{\"handler\":\"" + handler + "\",\"rect\":\\[(-?[0-9.]+),(-?[0-9.]+),([0-9.]+),([0-9.]+)\\]\\}");
    std::smatch m;
    if (!std::regex_search(last, m, button)) {
        return ::testing::AssertionFailure() << "no shown button " << handler << " at frame " << at << ": " << last;
    }
    const int x = static_cast<int>(std::stod(m[1]) + std::stod(m[3]) / 2.0);
    const int y = static_cast<int>(std::stod(m[2]) + std::stod(m[4]) / 2.0);
    script_ += std::to_string(at + 1) + " touch-down " + std::to_string(x) + " " + std::to_string(y) + "\n";
    script_ += std::to_string(at + 3) + " touch-up\n";
    frame_ = at + 3;
    return ::testing::AssertionSuccess();
}

int Presser::finish(int after, const std::vector<std::string>& extra) {
    return runTo(frame_ + after, dir_ + "/final.jsonl", extra);
}

} // namespace apptest
