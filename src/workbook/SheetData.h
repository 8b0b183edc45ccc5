#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zepu::workbook {

// One cell, kept small: a report sheet holds millions of them while it is filled.
struct SheetCell {
    // Integer: a whole number kept exactly (an amount of yen), which a double may not hold.
    // RowText: a text kept in its row's own bytes, as a report writes them: it leaves memory with
    // its row, where a text of the pool (Text, the template's) stays for the whole run.
    enum class Kind : std::uint8_t { Empty, Number, Integer, Text, Formula, Boolean, Error, RowText };

    std::uint16_t column = 0;
    Kind kind = Kind::Empty;
    std::uint32_t style = 0;
    union {
        double number;
        std::int64_t integer;
        std::uint32_t id;      // Text and Error: string pool; Formula: formula pool; Boolean: 0 or 1
        std::uint64_t rowText; // RowText: length << 32 | offset in the row's texts
    };

    SheetCell() : number(0) {}
};
static_assert(sizeof(SheetCell) == 16);

// A merge that lies within one row, from one column to another.
struct ColumnSpan {
    std::uint16_t first = 0;
    std::uint16_t last = 0;
};

struct Row {
    enum Flag : std::uint8_t { CustomHeight = 1, CustomFormat = 2, Hidden = 4 };

    std::vector<SheetCell> cells; // ordered by column
    std::vector<ColumnSpan> merges;
    std::string texts; // UTF-8 of the RowText cells, one after another
    double height = 0;
    std::uint32_t style = 0;
    std::uint8_t flags = 0;
    std::uint8_t outlineLevel = 0;

    bool isBlank() const { return cells.empty() && merges.empty() && flags == 0 && outlineLevel == 0; }
    const SheetCell* find(int column) const;
    SheetCell* find(int column);
    // The cell at the column, made with the style when it is missing.
    SheetCell& at(int column, std::uint32_t style);
    std::string_view textOf(const SheetCell& c) const {
        return std::string_view(texts).substr(static_cast<std::uint32_t>(c.rowText), c.rowText >> 32);
    }
    void setText(SheetCell& c, std::string_view utf8);
};

// A merge over several rows.
struct Area {
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;
};

// The cells of one worksheet: rows by their number, each with its cells in column order. A long
// sheet gives its finished rows [gapBegin, gapEnd) to the sheet's stream; they no longer stand in
// memory, and asking for one of them throws AppError.
struct SheetData {
    std::vector<Area> areas;

    const Row* row(int index) const; // null past the last row
    Row& rowAt(int index);
    int rowCount() const { return static_cast<int>(rows_.size()) + gapEnd_ - gapBegin_; }
    // Rows in memory with their numbers, in order.
    template <class F> void forEachRow(F&& f) const {
        for (std::size_t i = 0; i < rows_.size(); ++i)
            f(numberOf(i), rows_[i]);
    }
    template <class F> void forEachRow(F&& f) {
        for (std::size_t i = 0; i < rows_.size(); ++i)
            f(numberOf(i), rows_[i]);
    }
    int gapBegin() const { return gapBegin_; }
    int gapEnd() const { return gapEnd_; }
    bool hasGap() const { return gapEnd_ > gapBegin_; }
    // Rows [from, to) leave memory, given to the caller with their numbers (those in memory);
    // `from` is gapEnd() once there is a gap.
    std::vector<std::pair<int, Row>> takeRows(int from, int to);

private:
    std::size_t slotOf(int index) const; // throws for a row in the gap
    int numberOf(std::size_t slot) const {
        const int i = static_cast<int>(slot);
        return i < gapBegin_ ? i : i + gapEnd_ - gapBegin_;
    }
    std::vector<Row> rows_;
    int gapBegin_ = 0;
    int gapEnd_ = 0;
};

} // namespace zepu::workbook
