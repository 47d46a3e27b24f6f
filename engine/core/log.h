#pragma once
// The engine log: one process-wide sink, printed to stderr and optionally a file,
// with a capture that tests read back.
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

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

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
