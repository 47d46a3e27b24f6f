/*
 * Draws the log ring as a filtered, coloured list in an ImGui window. Each draw() walks the ring
 * afresh, so clear() and the filter only change what is listed, not what is stored. The results of
 * the last draw are reset first, so a hidden or collapsed console reports no rows.
 */
#include "engine/ui/debug_console.h"

#include <imgui.h>

#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/core/log.h"

namespace eng {

namespace {

ImVec4 levelColor(LogLevel level) {
    switch (level) {
    case LogLevel::Warning: return ImVec4(1.0f, 0.82f, 0.25f, 1.0f);
    case LogLevel::Error: return ImVec4(1.0f, 0.38f, 0.33f, 1.0f);
    default: return ImVec4(0.86f, 0.88f, 0.92f, 1.0f);
    }
}

const char* levelTag(LogLevel level) {
    switch (level) {
    case LogLevel::Warning: return "warn ";
    case LogLevel::Error: return "error";
    default: return "info ";
    }
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool containsIgnoreCase(std::string_view text, std::string_view part) {
    if (part.empty()) return true;
    if (part.size() > text.size()) return false;
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < part.size() && lower(text[i + k]) == lower(part[k])) ++k;
        if (k == part.size()) return true;
    }
    return false;
}

} // namespace

// Remembers the newest sequence number instead of erasing, so only lines logged after this one
// pass the check in draw().
void DebugConsole::clear() { clearedThrough_ = logRing().lastSeq(); }

void DebugConsole::setFilter(const char* text) {
    // Null becomes an empty filter, and text over 127 characters is cut to fit the buffer with its
    // terminator.
    std::snprintf(filter_, sizeof filter_, "%s", text ? text : "");
}

void DebugConsole::draw() {
    rowsShown_ = 0;
    firstRow_ = nullptr;
    if (!visible_) return;
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.02f, io.DisplaySize.y * 0.03f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x * 0.62f, io.DisplaySize.y * 0.55f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.9f);
    bool open = true;
    // ImGui needs End() even when Begin() returns false. The close button only clears `open`, so
    // both exits copy it back to visible_.
    if (!ImGui::Begin("Console", &open)) { // collapsed to its title bar
        ImGui::End();
        visible_ = open;
        return;
    }
    if (ImGui::Button("Clear")) clear();
    ImGui::SameLine();
    ImGui::Checkbox("Collapse", &collapse);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-1.0f);
    ImGui::InputTextWithHint("##filter", "filter", filter_, sizeof filter_);
    ImGui::Separator();

    ImGui::BeginChild("lines", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar);
    const LogRing& ring = logRing();
    const std::string_view part(filter_);
    // Read before the rows are added, while the scroll position still tells whether the reader was
    // at the end.
    const bool atBottom = ImGui::GetScrollY() >= ImGui::GetScrollMaxY();
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const LogEntry& e = ring.at(i);
        if (e.seq <= clearedThrough_ || !containsIgnoreCase(e.text, part)) continue;
        int repeats = 1;
        if (collapse) {
            // Swallow the identical lines that follow.
            while (i + 1 < ring.size() && ring.at(i + 1).level == e.level && ring.at(i + 1).text == e.text) {
                // Moving the outer index skips the whole run: lines A, A, B become "A (x2)" and
                // then B.
                ++i;
                ++repeats;
            }
        }
        ImGui::PushStyleColor(ImGuiCol_Text, levelColor(e.level));
        if (repeats > 1) ImGui::Text("%s  %s  (x%d)", levelTag(e.level), e.text.c_str(), repeats);
        else ImGui::Text("%s  %s", levelTag(e.level), e.text.c_str());
        ImGui::PopStyleColor();
        if (rowsShown_++ == 0) firstRow_ = e.text.c_str();
    }
    // Follows new lines unless the reader scrolled up.
    if (atBottom) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
    ImGui::End();
    visible_ = open;
}

} // namespace eng
