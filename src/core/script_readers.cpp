/*
 * Turns CSV text into chat and dialogue records, one row at a time. Both readers decode the whole
 * text, pass over the header, strip a trailing carriage return and check the cell count before
 * they touch the cells by index. A bad row costs only itself: it is logged through SkipRow and the
 * loop goes on, so the good rows keep their order.
 */
#include "src/core/script_readers.h"

#include <charconv>
#include <optional>

#include "engine/core/log.h"
#include "src/core/csv.h"

namespace scripts {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

template <class T>
std::optional<T> ParseNumber(std::string_view s) {
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are removed first.
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    T v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole cell must be used up: "12" gives 12, while "12a" stops early and an empty cell has
    // no digits, so both give nullopt.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Delays are seconds from 0 to an hour: an endless or undefined delay would hold the
// script for good.
bool PlausibleDelay(float seconds) { return seconds >= 0 && seconds <= 3600; }

void DropTrailingCarriageReturn(CSV::Row& row) {
    if (!row.empty() && !row.back().empty() && row.back().back() == '\r') row.back().pop_back();
}

void SkipRow(const std::string& name, size_t index, const std::string& why) {
    // The index counts from 0 with the header as row 0, so index 1 is reported as row 2.
    engine::Log::Warning(name + ": row " + std::to_string(index + 1) + " skipped: " + why);
}

CSV::Rows RowsAfterHeader(std::string_view text, const std::string& name) {
    CSV::Rows rows = CSV::Decode(text);
    if (rows.empty()) {
        engine::Log::Warning(name + ": no header row, nothing read");
        return rows;
    }
    // The header is still in the result as row 0, which is why both readers start at index 1.
    return rows;
}

}  // namespace

std::vector<MessageData> ReadChatScript(std::string_view text, const std::string& name) {
    std::vector<MessageData> out;
    CSV::Rows rows = RowsAfterHeader(text, name);
    for (size_t i = 1; i < rows.size(); ++i) {
        CSV::Row& row = rows[i];
        DropTrailingCarriageReturn(row);
        if (row.size() < 3) {
            SkipRow(name, i, "it has " + std::to_string(row.size()) + " cells, 3 are needed");
            continue;
        }
        std::optional<int> role = ParseNumber<int>(row[0]);
        if (!role) {
            SkipRow(name, i, "role index \"" + row[0] + "\" is not a whole number");
            continue;
        }
        out.push_back({*role, row[1], row[2]});
    }
    return out;
}

std::vector<TimeLineData> ReadDialogueScript(std::string_view text, const std::string& name) {
    std::vector<TimeLineData> out;
    CSV::Rows rows = RowsAfterHeader(text, name);
    for (size_t i = 1; i < rows.size(); ++i) {
        CSV::Row& row = rows[i];
        DropTrailingCarriageReturn(row);
        if (row.size() < 9) {
            SkipRow(name, i, "it has " + std::to_string(row.size()) + " cells, 9 are needed");
            continue;
        }
        TimeLineData d;
        d.direction = row[0];
        d.role = row[1];
        // Blank is tested first because ParseNumber rejects an empty cell, while here it means the
        // default delay of 0.
        if (!Trim(row[2]).empty()) {
            std::optional<float> delay = ParseNumber<float>(row[2]);
            if (!delay) {
                SkipRow(name, i, "delay \"" + row[2] + "\" is not a number");
                continue;
            }
            if (!PlausibleDelay(*delay)) {
                SkipRow(name, i, "delay \"" + row[2] + "\" is not a number of seconds from 0 to 3600");
                continue;
            }
            d.delay = *delay;
        }
        d.filePath = row[3];
        d.text = row[4];
        d.animation = row[5];
        d.endAnimation = row[6];
        d.interaction = row[7];
        bool ok = true;
        std::string_view effects = row[8];
        while (ok && !effects.empty()) {
            size_t semi = effects.find(';');
            // With "0.5,a;2,b" the first pass takes "0.5,a" and leaves "2,b"; the last entry has
            // no semicolon, so substr runs to the end and effects becomes empty.
            std::string_view entry = Trim(effects.substr(0, semi));
            effects = semi == std::string_view::npos ? std::string_view() : effects.substr(semi + 1);
            // Lets a trailing or doubled semicolon pass.
            if (entry.empty()) continue;
            size_t comma = entry.find(',');
            std::optional<float> delay =
                comma == std::string_view::npos ? std::nullopt : ParseNumber<float>(entry.substr(0, comma));
            if (!delay || !PlausibleDelay(*delay)) {
                SkipRow(name, i, "sound effect \"" + std::string(entry) + "\" is not \"delay,path\"");
                // A continue here would only move on to the next effect, so ok carries the failure
                // out of the loop and the whole row is dropped.
                ok = false;
                break;
            }
            // Only the first comma splits the entry, so a path may itself hold commas.
            d.soundEffects.push_back({*delay, std::string(Trim(entry.substr(comma + 1)))});
        }
        if (ok) out.push_back(std::move(d));
    }
    return out;
}

}  // namespace scripts
