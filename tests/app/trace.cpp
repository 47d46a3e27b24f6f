/*
 * Turns trace text into frames by searching each line for the keys it needs, without a general
 * JSON parser. parseTrace takes the text line by line and hands each whole line to small helpers
 * that find a key and read the value after it. A missing key leaves the field at its default, so
 * callers cannot tell it from a written default except in the optional fields. The helpers rely on
 * the compact form, with no space after a colon.
 */
#include "trace.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace apptest {

namespace {

// The text right after `"key":` in `line`, or null.
const char* after(const std::string& line, const char* key) {
    // The quotes and colon are part of the search, so "frame" does not match "frames". The first
    // match in the line wins, at whatever depth, and the result points into `line`, which must
    // outlive it.
    const std::string k = std::string("\"") + key + "\":";
    const auto p = line.find(k);
    return p == std::string::npos ? nullptr : line.c_str() + p + k.size();
}

std::optional<int> integer(const std::string& line, const char* key) {
    const char* p = after(line, key);
    // An 'n' here is the start of null, which gives no value, as a missing key does; a written 0
    // stays 0.
    if (!p || *p == 'n') return std::nullopt;
    return static_cast<int>(std::strtol(p, nullptr, 10));
}

// The quoted text starting at p (which points at the opening quote); p moves past it.
std::string quoted(const char*& p) {
    const char* end = std::strchr(p + 1, '"');
    if (!end) return {};
    std::string s(p + 1, end);
    p = end + 1;
    return s;
}

std::vector<std::string> strings(const std::string& line, const char* key) {
    std::vector<std::string> out;
    const char* p = after(line, key);
    if (!p || *p != '[') return out;
    for (++p; *p && *p != ']';) {
        if (*p == '"') out.push_back(quoted(p));
        else ++p;
    }
    return out;
}

std::vector<TraceButton> buttons(const std::string& line) {
    std::vector<TraceButton> out;
    const char* p = after(line, "buttons");
    if (!p || *p != '[') return out;
    // Marks the end of the list, so that a handler object later in the line is not taken for a
    // button.
    const char* end = std::strstr(p, "}]");
    while ((p = std::strstr(p, "{\"handler\":")) && (!end || p < end)) {
        TraceButton b;
        p += std::strlen("{\"handler\":");
        if (*p == '"') b.handler = quoted(p);
        const char* r = std::strstr(p, "\"rect\":[");
        if (!r) break;
        char* next = const_cast<char*>(r + 8);
        float* fields[] = {&b.x, &b.y, &b.width, &b.height};
        for (float* f : fields) {
            *f = std::strtof(next, &next);
            if (*next == ',') ++next;
        }
        // `next` stands on the bracket closing the rectangle, so the flag counts only when it
        // follows directly; 16 is the length of the compared text.
        b.focused = std::strncmp(next, "],\"focused\":true", 16) == 0;
        p = next;
        out.push_back(std::move(b));
    }
    return out;
}

} // namespace

std::vector<TraceFrame> parseTrace(const std::string& text) {
    std::vector<TraceFrame> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // A whole line runs from '{' to '}'.
        if (line.empty() || line.front() != '{' || line.back() != '}') continue;
        TraceFrame f;
        if (const char* p = after(line, "frame")) f.frame = std::strtol(p, nullptr, 10);
        if (const char* p = after(line, "state"); p && *p == '"') {
            const char* end = std::strchr(p + 1, '"');
            if (end) f.state.assign(p + 1, end);
        }
        if (const char* p = after(line, "bike"); p && *p == '{') {
            if (const char* pos = std::strstr(p, "\"pos\":[")) f.bikeX = std::strtof(pos + 7, nullptr);
        }
        if (const char* p = after(line, "scene"); p && *p == '"') f.scene = quoted(p);
        f.screens = strings(line, "screens");
        f.buttons = buttons(line);
        f.score = integer(line, "score");
        f.gold = integer(line, "gold");
        f.texts = strings(line, "texts");
        if (const char* p = after(line, "time")) f.time = std::strtod(p, nullptr);
        if (const char* p = after(line, "dt")) f.dt = std::strtod(p, nullptr);
        out.push_back(std::move(f));
    }
    return out;
}

} // namespace apptest
