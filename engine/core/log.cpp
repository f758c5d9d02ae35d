/*
 * Funnels every line through Write, which first records it in each live LogCapture and only then
 * decides whether to print it. Captures add themselves to a shared list when built and leave it
 * when destroyed.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
// A function-local static is built on first use, so logging works even during the static
// initialisation of other files.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> c;
    return c;
}
// Info lines are the verbose ones: only warnings and errors are printed unless asked.
LogLevel g_min = LogLevel::Warning;
}  // namespace

namespace Log {
void Write(LogLevel level, const std::string& text) {
    bool quiet = false;
    for (LogCapture* c : Captures()) {
        c->entries_.push_back({level, text});
        // One quiet capture stops printing for all levels, errors included, while the other
        // captures still record the line.
        quiet = quiet || c->quiet();
    }
    if (quiet || level < g_min) return;
    const char* tag = level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
    std::fprintf(stderr, "%s%s\n", tag, text.c_str());
}
void Info(const std::string& text) { Write(LogLevel::Info, text); }
void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Error(const std::string& text) { Write(LogLevel::Error, text); }
void SetMinimumLevel(LogLevel level) { g_min = level; }
}  // namespace Log

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
    auto& c = Captures();
    // Removes by address, so captures may end in any order.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
bool LogCapture::Contains(const std::string& fragment) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.text.find(fragment) != std::string::npos; });
}
bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(fragment) != std::string::npos;
    });
}
int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace engine
