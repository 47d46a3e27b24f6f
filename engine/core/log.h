#pragma once
// The engine log: one process-wide sink. Every line goes to the log file (if one is open), to a
// bounded ring of the last kLogRingSize lines that the debug console shows, and to captures that
// tests read back; standard error shows warnings and errors, and info lines too when verbose.
// Logging never blocks: the ring overwrites its oldest line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

void logInfo(std::string_view message);
void logWarning(std::string_view message);
void logError(std::string_view message);
void logMessage(LogLevel level, std::string_view message);

// Also append every line to this file (empty path closes it). False when it cannot be opened.
bool logToFile(const std::string& path);
// True once a line (or the closing flush) could not be written to the log file, e.g. a full disk.
bool logFileFailed();
// Silence stderr printing (tests keep the capture).
void logSetEcho(bool echo);
// Info lines on stderr too (`--verbose`); off by default.
void logSetVerbose(bool verbose);

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

inline constexpr std::size_t kLogRingSize = 1000;

// The last kLogRingSize lines, oldest first; `seq` counts every line ever logged from 1, so a
// reader can tell which lines it has seen (and that older ones were overwritten).
struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
    std::uint64_t seq = 0;
};
class LogRing {
public:
    std::size_t size() const { return count_; }
    // i from 0 (oldest kept) to size() - 1 (newest).
    const LogEntry& at(std::size_t i) const { return entries_[(start_ + i) % kLogRingSize]; }
    // Sequence number of the newest line, 0 before any.
    std::uint64_t lastSeq() const { return lastSeq_; }
    void push(LogLevel level, std::string_view text);

private:
    std::vector<LogEntry> entries_;
    std::size_t start_ = 0;
    std::size_t count_ = 0;
    std::uint64_t lastSeq_ = 0;
};
const LogRing& logRing();

// While alive, records every line logged. Captures nest; the innermost and all outer ones record.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    std::size_t count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    friend void logMessage(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
};

} // namespace eng
