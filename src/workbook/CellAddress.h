#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zepu::workbook {

// The grid of a worksheet, counted from 0 as the report calls count: column 0 is A, row 0 is row 1.
inline constexpr int maxColumns = 16384;
inline constexpr int maxRows = 1048576;

struct CellPosition {
    int column = 0;
    int row = 0;
    bool operator==(const CellPosition&) const = default;
};

// "A2" or "$A$2" (letters in either case); nothing when the text is no cell of the grid.
std::optional<CellPosition> parseAddress(std::string_view address);
void appendColumnName(std::string& out, int column);
std::string addressOf(CellPosition position);

// The formula as it reads when its cell is moved by the given rows and columns: relative
// references move along, absolute parts ($) stay, references pushed off the grid become #REF!.
// Texts in double quotes, sheet names in single quotes and bracketed parts are left alone.
std::string shiftFormula(std::string_view formula, int rows, int columns);

} // namespace zepu::workbook
