#include "trace.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace apptest {

namespace {

// The text right after `"key":` in `line`, or null.
const char* after(const std::string& line, const char* key) {
    const std::string k = std::string("\"") + key + "\":";
    const auto p = line.find(k);
    return p == std::string::npos ? nullptr : line.c_str() + p + k.size();
}

std::optional<int> integer(const std::string& line, const char* key) {
    const char* p = after(line, key);
    if (!p || *p == 'n') return std::nullopt;
    return static_cast<int>(std::strtol(p, nullptr, 10));
}

} // namespace

std::vector<TraceFrame> parseTrace(const std::string& text) {
    std::vector<TraceFrame> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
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
        f.score = integer(line, "score");
        f.gold = integer(line, "gold");
        out.push_back(std::move(f));
    }
    return out;
}

} // namespace apptest
