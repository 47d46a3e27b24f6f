#pragma once
// Reads back the lines `skyvane --trace` writes (only the fields the tests look at).
#include <optional>
#include <string>
#include <vector>

namespace apptest {

// A shown, pressable button: its handler ("Class.Method") and its rectangle in window pixels.
struct TraceButton {
    std::string handler;
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool focused = false; // the keyboard's focus is on it
};

struct TraceFrame {
    long frame = 0;
    std::string scene;
    std::vector<std::string> screens;
    std::vector<TraceButton> buttons;
    std::string state;            // empty when null
    std::optional<float> bikeX;   // null bike: none
    std::optional<int> score;
    std::optional<int> gold;
    std::vector<std::string> texts;
    double time = 0.0;
    double dt = 0.0;
};

// One frame per complete line; a line cut short (the writer is still running) is skipped.
std::vector<TraceFrame> parseTrace(const std::string& text);

} // namespace apptest
