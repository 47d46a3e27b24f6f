#pragma once
// The debug console: a Dear ImGui window over the game listing the engine's last log lines
// (eng::logRing) with their level in colour, a text filter, Clear, Collapse (identical
// consecutive lines shown once with a count) and the window's own collapse and close controls.
// Off by default; the UI module toggles it on Backquote or a three-finger tap and draws it
// after the screens. While it is shown, touches on it reach no button.
#include <cstddef>
#include <cstdint>

namespace eng {

class DebugConsole {
public:
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    void toggle() { visible_ = !visible_; }

    // Hides the lines logged so far (the log keeps them).
    void clear();
    // Lines containing this text (case-insensitive) are shown; empty shows all.
    void setFilter(const char* text);
    const char* filter() const { return filter_; }
    bool collapse = false;

    // Draws the window into the open ImGui frame (the UI module calls it).
    void draw();
    // Rows the last draw listed (a collapsed run counts once).
    std::size_t rowsShown() const { return rowsShown_; }
    // First row of the last draw, for tests: its text, null when there was none.
    const char* firstRow() const { return firstRow_; }

private:
    bool visible_ = false;
    char filter_[128] = {};
    std::uint64_t clearedThrough_ = 0; // lines up to this sequence number are hidden
    std::size_t rowsShown_ = 0;
    const char* firstRow_ = nullptr;
};

} // namespace eng
