#pragma once
// Presses buttons by the handler the trace names for them, as a player would tap them: runs the
// game up to each press to read where its button is, then adds the tap to an input script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace apptest {

class Presser {
public:
    // `args`: how to start the game (binary, --headless, --scene ...), without --frames,
    // --input or --trace; `dir` holds the script and the traces.
    Presser(std::vector<std::string> args, std::string dir);

    // Taps the centre of the shown button bound to `handler`, `wait` frames after the last tap.
    ::testing::AssertionResult press(const std::string& handler, int wait);
    // Runs the whole script and `after` frames more with `extra` arguments; the exit code.
    int finish(int after, const std::vector<std::string>& extra);
    const std::string& script() const { return script_; }

private:
    int runTo(int frames, const std::string& trace, const std::vector<std::string>& extra);

    std::vector<std::string> args_;
    std::string dir_;
    std::string script_;
    int frame_ = 1;
};

} // namespace apptest
