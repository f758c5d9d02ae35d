// Logging: info, warning and error lines to stderr, with a capturing sink for tests.
// Warnings and errors are printed; info lines (the verbose ones: progress, debug traces)
// only once the minimum level is lowered to Info (the game's --verbose).
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

namespace Log {
void Info(const std::string& text);
void Warning(const std::string& text);
void Error(const std::string& text);
void Write(LogLevel level, const std::string& text);
// Lines below this level are not printed (they still reach a capture). Default: Warning.
void SetMinimumLevel(LogLevel level);
}  // namespace Log

// While alive, every log line is also recorded here (nested captures all record).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<LogEntry>& entries() const { return entries_; }
    bool Contains(const std::string& fragment) const;
    bool Contains(LogLevel level, const std::string& fragment) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }
    // Stop printing captured lines to stderr (tests that provoke errors on purpose).
    void Quiet(bool quiet = true) { quiet_ = quiet; }
    bool quiet() const { return quiet_; }
private:
    friend void Log::Write(LogLevel, const std::string&);
    std::vector<LogEntry> entries_;
    bool quiet_ = false;
};

}  // namespace engine
