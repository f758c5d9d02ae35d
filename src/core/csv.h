// CSV: splits comma-separated text into rows of cells.
//
// A comma ends a cell; a double quote at the start of a cell opens quoted mode, in
// which commas and line feeds belong to the cell and two double quotes stand for one.
// A line feed ends a row and one line feed directly after it is skipped. Carriage
// returns, spaces and quotes in the middle of a cell stay in the cell. A last row
// without a closing line feed is kept when it has cells.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CSV {
public:
    using Row = std::vector<std::string>;
    using Rows = std::vector<Row>;

    static Rows Decode(std::string_view text);
    // An absent text gives no list.
    static std::optional<Rows> Decode(const std::string* text);
};
