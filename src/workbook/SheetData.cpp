/*
 * Implements the row store of a worksheet. Each Row keeps its cells sorted by column: find and at
 * check the last cell first and otherwise use a binary search. The bytes of a row's RowText cells
 * sit in one string that setText appends to and compacts. SheetData maps row numbers to slots of
 * rows_ around a gap of rows already handed out by takeRows. Numbers below the gap map directly,
 * numbers past it shift down by the gap's length, and numbers inside it throw.
 */
#include "workbook/SheetData.h"

#include "platform/AppError.h"

#include <QString>

#include <algorithm>

namespace zepu::workbook {

namespace {
auto lowerBound(std::vector<SheetCell>& cells, int column) {
    return std::lower_bound(cells.begin(), cells.end(), column,
                            [](const SheetCell& c, int col) { return c.column < col; });
}
} // namespace

const SheetCell* Row::find(int column) const {
    // Shares the non-const lookup; that lookup writes nothing, so casting away const only avoids
    // writing the code twice.
    return const_cast<Row*>(this)->find(column);
}

SheetCell* Row::find(int column) {
    // Rows are filled left to right: look at the last cell first.
    if (cells.empty() || cells.back().column < column) return nullptr;
    if (cells.back().column == column) return &cells.back();
    // The last cell has already been ruled out; any other cell is found by binary search.
    auto it = lowerBound(cells, column);
    return it != cells.end() && it->column == column ? &*it : nullptr;
}

SheetCell& Row::at(int column, std::uint32_t newStyle) {
    // Appending keeps the column order when the column lies past the last cell. Otherwise a new
    // cell is inserted at its sorted place, which shifts the later cells and invalidates
    // references to them.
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

void Row::setText(SheetCell& c, std::string_view utf8) {
    // A cell written again leaves its old bytes behind: past a few kilobytes of them the live texts
    // are gathered anew, so a cell rewritten all run long cannot grow its row.
    if (texts.size() + utf8.size() > 4096) {
        // Counts the bytes still used by the other RowText cells. The cell being written is left
        // out, since its old text is about to be replaced.
        std::size_t live = 0;
        for (const SheetCell& other : cells)
            if (other.kind == SheetCell::Kind::RowText && &other != &c) live += other.rowText >> 32;
        // Compacts only when fewer than half of the stored bytes are live, for example 1000 live
        // bytes out of 4000 stored. Each live text is copied into a fresh string in cell order,
        // and its offset is rewritten.
        if (live * 2 < texts.size()) {
            std::string kept;
            kept.reserve(live + utf8.size());
            for (SheetCell& other : cells) {
                if (other.kind != SheetCell::Kind::RowText || &other == &c) continue;
                const std::string_view t = textOf(other);
                other.rowText = (static_cast<std::uint64_t>(t.size()) << 32) | kept.size();
                kept.append(t);
            }
            texts = std::move(kept);
        }
    }
    c.kind = SheetCell::Kind::RowText;
    // Puts the length in the high 32 bits and the offset in the low 32 bits, the layout that
    // textOf reads back.
    c.rowText = (static_cast<std::uint64_t>(utf8.size()) << 32) | texts.size();
    texts.append(utf8);
}

std::size_t SheetData::slotOf(int index) const {
    if (index < gapBegin_) return static_cast<std::size_t>(index);
    // A row inside the gap has left memory; the message carries its 1-based number.
    if (index < gapEnd_)
        throw AppError(QStringLiteral("帳票の %1 行目は既にファイルへ書き出されています").arg(index + 1));
    return static_cast<std::size_t>(index - (gapEnd_ - gapBegin_));
}

const Row* SheetData::row(int index) const {
    if (index < 0) return nullptr;
    const std::size_t slot = slotOf(index);
    // rows_ only reaches the highest row made so far, so any later row reads as null.
    return slot < rows_.size() ? &rows_[slot] : nullptr;
}

Row& SheetData::rowAt(int index) {
    const std::size_t slot = slotOf(index);
    // Writing a row past the end makes every row up to it, each blank.
    if (slot >= rows_.size()) rows_.resize(slot + 1);
    return rows_[slot];
}

std::vector<std::pair<int, Row>> SheetData::takeRows(int from, int to) {
    // Rows must leave in order. After the first call, `from` must be where the previous call
    // stopped, so the gap stays one contiguous range.
    if (hasGap() ? from != gapEnd_ : from < 0)
        throw AppError(QStringLiteral("帳票の行を書き出す順序が正しくありません"));
    std::vector<std::pair<int, Row>> taken;
    if (to <= from) return taken;
    const std::size_t first = slotOf(from);
    // slotOf(to) is one past the last slot wanted; min keeps it within rows_ when `to` lies past
    // the stored rows.
    const std::size_t last = std::min(slotOf(to), rows_.size()); // to may lie past the last row
    if (first < last) {
        taken.reserve(last - first);
        for (std::size_t i = first; i < last; ++i)
            taken.emplace_back(numberOf(i), std::move(rows_[i]));
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(first),
                    rows_.begin() + static_cast<std::ptrdiff_t>(last));
    }
    // The first call fixes where the gap begins, and each call moves its end to `to`, even when no
    // row of that range was in memory. A call with to <= from has already returned without
    // touching the gap.
    if (!hasGap()) gapBegin_ = from;
    gapEnd_ = to;
    return taken;
}

} // namespace zepu::workbook
