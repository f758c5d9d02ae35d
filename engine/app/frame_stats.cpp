/*
 * Collects the timings, draw calls and overdraw of each frame and prints them as a table of
 * median, 95th percentile and maximum. Record appends one sample to every list, and Table sorts
 * copies of them through Summarise, so it can be called without disturbing the history. Times are
 * stored in seconds and turned into milliseconds only when printed. Memory is read now and then
 * while recording and once more for the table.
 */
#include "engine/app/frame_stats.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace engine {

// The order must match the array v in Record, since Table pairs names and samples by index.
const char* const FrameStats::kNames[kColumns] = {"input", "fixed", "update", "tweens", "late",
                                                     "draw",  "gl",    "frame",  "driver", "engine"};

namespace {
template <class T>
FrameStats::Summary Summarise(std::vector<T> v, double scale) {
    FrameStats::Summary s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    auto rank = [&](double q) {
        // Rounds the rank up; adding slightly less than 1 keeps a whole rank whole. Of 5 values
        // the median is number 3, of 4 it is number 2 (the lower middle one), and the 95th
        // percentile of 20 is number 19.
        size_t i = static_cast<size_t>(q * static_cast<double>(v.size()) + 0.999999);
        return static_cast<double>(v[std::clamp<size_t>(i, 1, v.size()) - 1]) * scale;
    };
    s.median = rank(0.5);
    s.p95 = rank(0.95);
    s.max = static_cast<double>(v.back()) * scale;
    return s;
}
}  // namespace

void FrameStats::Clear() {
    for (auto& c : samples_) c.clear();
    drawCalls_.clear();
    overdraw_.clear();
    rssAfterWarmUp_ = 0;
    rssHighAfterWarmUp_ = 0;
}

void FrameStats::Record(const FrameTiming& t, double presentSeconds, int drawCalls, double overdraw,
                        double driverSeconds) {
    overdraw_.push_back(static_cast<float>(overdraw));
    const double gl = t.gl + presentSeconds;
    const double driver = std::clamp(driverSeconds, 0.0, t.draw);
    // The columns overlap, so they do not add up to the frame. With a total of 10 ms, gl 2,
    // present 3, draw 4 and driver 1.5, the table gets gl 5, frame 13 and engine 6.5.
    const double engine = t.total() - t.gl - driver;
    const double v[kColumns] = {t.input, t.fixed, t.update, t.tweens, t.late, t.draw, gl, t.total() + presentSeconds,
                                driver, engine};
    for (int i = 0; i < kColumns; ++i) samples_[i].push_back(static_cast<float>(v[i]));
    drawCalls_.push_back(drawCalls);
    // One reading at the end of warm-up is the baseline; later ones, at every multiple of 100
    // frames, keep the highest. A short peak between two readings goes unseen here.
    if (frames() == kWarmUpFrames) rssAfterWarmUp_ = CurrentRss();
    else if (frames() > kWarmUpFrames && frames() % 100 == 0) rssHighAfterWarmUp_ = std::max(rssHighAfterWarmUp_, CurrentRss());
}

FrameStats::Summary FrameStats::Phase(int column) const {
    if (column < 0 || column >= kColumns) return {};
    return Summarise(samples_[column], 1.0);
}

FrameStats::Summary FrameStats::DrawCalls() const { return Summarise(drawCalls_, 1.0); }
FrameStats::Summary FrameStats::Overdraw() const { return Summarise(overdraw_, 1.0); }

std::string FrameStats::Table() const {
    std::string out;
    char line[160];
    std::snprintf(line, sizeof line, "frames %d\n", frames());
    out += line;
    std::snprintf(line, sizeof line, "%-12s %10s %10s %10s\n", "phase", "median ms", "p95 ms", "max ms");
    out += line;
    for (int c = 0; c < kColumns; ++c) {
        Summary s = Phase(c);
        std::snprintf(line, sizeof line, "%-12s %10.3f %10.3f %10.3f\n", kNames[c], s.median * 1e3, s.p95 * 1e3,
                      s.max * 1e3);
        out += line;
    }
    Summary d = DrawCalls();
    std::snprintf(line, sizeof line, "%-12s %10.0f %10.0f %10.0f\n", "draw calls", d.median, d.p95, d.max);
    out += line;
    Summary o = Overdraw();
    std::snprintf(line, sizeof line, "%-12s %10.2f %10.2f %10.2f\n", "overdraw x", o.median, o.p95, o.max);
    out += line;
    const double mb = 1024.0 * 1024.0;
    std::snprintf(line, sizeof line, "peak RSS %.1f MB (at exit %.1f MB", static_cast<double>(PeakRss()) / mb,
                  static_cast<double>(CurrentRss()) / mb);
    out += line;
    // Zero means the run was too short or the reading failed, so that part is left out.
    if (rssAfterWarmUp_) {
        std::snprintf(line, sizeof line, ", after %d frames %.1f MB", kWarmUpFrames,
                      static_cast<double>(rssAfterWarmUp_) / mb);
        out += line;
        if (rssHighAfterWarmUp_) {
            std::snprintf(line, sizeof line, ", highest after that %.1f MB", static_cast<double>(rssHighAfterWarmUp_) / mb);
            out += line;
        }
    }
    out += ")\n";
    return out;
}

size_t FrameStats::CurrentRss() {
    std::ifstream in("/proc/self/statm");
    size_t pages = 0, resident = 0;
    if (!(in >> pages >> resident)) return 0;
    // statm counts in pages: 25600 resident pages of 4096 bytes are 100 MB.
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

size_t FrameStats::PeakRss() {
    struct rusage u {};
    if (getrusage(RUSAGE_SELF, &u) != 0) return 0;
    return static_cast<size_t>(u.ru_maxrss) * 1024;  // kilobytes on Linux
}

}  // namespace engine
