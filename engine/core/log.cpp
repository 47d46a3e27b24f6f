/*
 * Sends each message to standard error, the log file, the ring and the live captures, in that
 * order, under one lock. All of them hang off a single state object, which the setters and
 * captures change and logMessage consults for every line. A failed file write is not reported to
 * whoever logs; it is kept as a flag to ask for later.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace eng {

namespace {
struct LogState {
    std::vector<LogCapture*> captures;
    std::ofstream file;
    LogRing ring;
    bool fileFailed = false;
    bool echo = true;
    bool verbose = false;
};
// Built on first use, so a static object elsewhere can log during its own construction.
LogState& state() {
    static LogState s;
    return s;
}
constexpr std::size_t kReservedLine = 128;
const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning: return "[warn] ";
    case LogLevel::Error: return "[error] ";
    default: return "[info] ";
    }
}
} // namespace

void logMessage(LogLevel level, std::string_view message) {
    // Writers take turns: the content worker may log while the window opens.
    static std::mutex writing;
    const std::lock_guard<std::mutex> hold(writing);
    LogState& s = state();
    if (s.echo && (s.verbose || level != LogLevel::Info)) {
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(message.size()), message.data());
    }
    if (s.file.is_open()) {
        s.file << prefix(level) << message << '\n';
        // Flushed per line, so lines logged before a crash have left the process, and a failed
        // write shows in the stream state at once.
        s.file.flush();
        if (!s.file) s.fileFailed = true;
    }
    s.ring.push(level, message);
    for (LogCapture* c : s.captures) c->lines_.push_back({level, std::string(message)});
}

void LogRing::push(LogLevel level, std::string_view text) {
    if (entries_.empty()) {
        // Room for a usual line in every slot at once, so logging later allocates only for a
        // line longer than any its slot held before.
        entries_.resize(kLogRingSize);
        for (LogEntry& e : entries_) e.text.reserve(kReservedLine);
    }
    std::size_t slot;
    if (count_ < kLogRingSize) {
        slot = (start_ + count_++) % kLogRingSize;
    } else {
        // When full, the oldest slot is reused and the start moves on: with start_ at 999 the line
        // goes to slot 999 and slot 0 becomes the oldest.
        slot = start_;
        start_ = (start_ + 1) % kLogRingSize;
    }
    LogEntry& e = entries_[slot];
    e.level = level;
    e.text.assign(text.data(), text.size()); // reuses the overwritten line's storage
    e.seq = ++lastSeq_;
}

const LogRing& logRing() { return state().ring; }

void logInfo(std::string_view message) { logMessage(LogLevel::Info, message); }
void logWarning(std::string_view message) { logMessage(LogLevel::Warning, message); }
void logError(std::string_view message) { logMessage(LogLevel::Error, message); }

bool logToFile(const std::string& path) {
    LogState& s = state();
    if (s.file.is_open()) {
        s.file.close();
        if (!s.file) s.fileFailed = true;
    }
    s.file.clear();
    if (path.empty()) return true;
    // Reset only when a new file is to be opened: after closing with an empty path, the flag still
    // tells whether the old file took every line.
    s.fileFailed = false;
    s.file.open(path, std::ios::out | std::ios::trunc);
    return s.file.is_open();
}

bool logFileFailed() { return state().fileFailed; }

void logSetEcho(bool echo) { state().echo = echo; }
void logSetVerbose(bool verbose) { state().verbose = verbose; }

LogCapture::LogCapture() { state().captures.push_back(this); }
LogCapture::~LogCapture() {
    auto& c = state().captures;
    // Removed by address, so captures may end in any order.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

std::size_t LogCapture::count(std::string_view fragment) const {
    // Counts lines, not occurrences: a line holding the fragment twice adds one, and an empty
    // fragment matches every line.
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

} // namespace eng
