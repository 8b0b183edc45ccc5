/*
 * Keeps each row's cells sorted by column, so a cell is found by binary search, with a quick check
 * of the last cell first because rows fill left to right; sheet rows are added on demand by index.
 */
#include "reports/SheetData.h"

#include <algorithm>

namespace zepu::reports {

namespace {
auto lowerBound(std::vector<SheetCell>& cells, int column) {
    return std::lower_bound(cells.begin(), cells.end(), column,
                            [](const SheetCell& c, int col) { return c.column < col; });
}
} // namespace

// Reuses the non-const lookup, which only searches and changes nothing.
const SheetCell* Row::find(int column) const { return const_cast<Row*>(this)->find(column); }

SheetCell* Row::find(int column) {
    // Rows are filled left to right: look at the last cell first.
    if (cells.empty() || cells.back().column < column) return nullptr;
    if (cells.back().column == column) return &cells.back();
    auto it = lowerBound(cells, column);
    return it != cells.end() && it->column == column ? &*it : nullptr;
}

// A cell already there keeps its style; `newStyle` applies only to a cell made here.
SheetCell& Row::at(int column, std::uint32_t newStyle) {
    if (cells.empty() || cells.back().column < column) {
        cells.emplace_back();
    } else {
        auto it = lowerBound(cells, column);
        if (it != cells.end() && it->column == column) return *it;
        it = cells.emplace(it);
        it->column = static_cast<std::uint16_t>(column);
        it->style = newStyle;
        return *it;
    }
    SheetCell& c = cells.back();
    c.column = static_cast<std::uint16_t>(column);
    c.style = newStyle;
    return c;
}

Row& SheetData::rowAt(int index) {
    const auto i = static_cast<std::size_t>(index);
    // Asking for row 5 of a two-row sheet also adds empty rows 2 to 4.
    if (i >= rows.size()) rows.resize(i + 1);
    return rows[i];
}

} // namespace zepu::reports
