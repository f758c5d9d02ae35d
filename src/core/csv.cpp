/*
 * Splits text into rows in one pass over its bytes, with inQuotes and cellStart deciding how each
 * byte is read.
 */
#include "src/core/csv.h"

// The special characters are ASCII, so walking UTF-8 bytes one by one splits exactly
// where walking the text's characters would.
CSV::Rows CSV::Decode(std::string_view text) {
    Rows rows;
    Row row;
    std::string cell;
    bool cellStart = true;
    bool inQuotes = false;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"') {
                // Looks one byte ahead: "a""b" in quotes yields a"b, while a lone quote closes the
                // quoted part.
                if (i + 1 < n && text[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                cell += c;
            }
            continue;
        }
        if (c == '\n') {
            row.push_back(std::move(cell));
            // A moved-from string has no specified content, so it is cleared before reuse.
            cell.clear();
            rows.push_back(std::move(row));
            row.clear();
            cellStart = true;
            // "a\n\nb" therefore gives two rows, with no empty one between.
            if (i + 1 < n && text[i + 1] == '\n') ++i;
        } else if (c == '"' && cellStart) {
            inQuotes = true;
        } else if (c == ',') {
            row.push_back(std::move(cell));
            cell.clear();
            cellStart = true;
        } else {
            cell += c;
            cellStart = false;
        }
    }
    // Flushes an unfinished row: "a," gives "a" and an empty cell, while text ending in a line
    // feed adds nothing.
    if (!cell.empty())
        row.push_back(std::move(cell));
    else if (cellStart && !row.empty())
        row.push_back(std::string());
    if (!row.empty()) rows.push_back(std::move(row));
    return rows;
}

std::optional<CSV::Rows> CSV::Decode(const std::string* text) {
    if (!text) return std::nullopt;
    return Decode(std::string_view(*text));
}
