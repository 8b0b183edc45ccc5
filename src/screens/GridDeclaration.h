#pragma once

#include "data/CodeSearchBlock.h"
#include "screens/Look.h"

#include <QList>
#include <QString>

namespace zepu::screens {

// How a condition on a column compares: "=" takes the row's operator, "LIKE" matches the value as a
// prefix whatever the operator shows.
enum class MatchKind { Equal, Like };

// How a grid cell shows its stored value.
enum class GridDisplay {
    Stored,        // as stored: numbers right-aligned, texts left-aligned
    StoredCentred, // as stored, centred
    Code,          // "#": centred, 0 shows empty
    Amount,        // "#,###": right-aligned, 0 shows empty
    Date,          // yyyymmdd as yyyy.mm.dd, centred, 0 empty
    Time,          // hhmmss as hh:mm:ss, centred, 0 empty
    Name,          // the name of the code in the name table (nameKind, nameColumn), centred
};

// Colours a cell takes from its own value.
enum class GridColouring { None, RecordKind, LogKind };

// The column attribute: a letter ("S" integer, "K" double-byte text, "A" single-byte text,
// "N" decimal) and the largest number of characters a condition value may have.
struct ColumnAttribute {
    QChar letter;
    int length = 0;

    static ColumnAttribute parse(const QString& text) {
        ColumnAttribute a;
        if (text.isEmpty()) return a;
        a.letter = text.at(0);
        a.length = text.mid(1).toInt();
        return a;
    }
    bool isInteger() const { return letter == QLatin1Char('S'); }
    bool isDoubleByteText() const { return letter == QLatin1Char('K'); }
    bool isText() const { return letter == QLatin1Char('K') || letter == QLatin1Char('A'); }
    bool isDecimal() const { return letter == QLatin1Char('N'); }
};

// One column of a list or of a code search mode.
struct GridColumn {
    QString caption{};         // condition combos, export header and, unless `title` is set, grid title
    QString title{};           // the grid's title where it is not the caption
    QString field{};           // name of the field in the query's result
    QString conditionColumn{}; // column named in a condition; empty means the field itself
    int width = 80;            // pixels
    unsigned colour = Look::idlePanel;
    QString attribute{}; // "S04", "K25" ...
    MatchKind match = MatchKind::Equal;
    data::SearchMode f1Mode = data::SearchMode::None; // code search mode of the condition's F1
    int data::CodeSearchBlock::*f1Field = nullptr;    // block field the condition F1 fills and reads back
    // With f1Mode Names: the caption of the column whose condition value names the kind searched;
    // without such a row, the kind the list starts from. Empty: f1Mode as it is.
    QString f1KindColumn{};
    GridDisplay display = GridDisplay::Stored;
    int nameKind = 0;     // GridDisplay::Name: kind in ANAMA
    QString nameColumn{}; // GridDisplay::Name: AIJ02, AIJ03 ...
    GridColouring colouring = GridColouring::None;

    QString sqlColumn() const { return conditionColumn.isEmpty() ? field : conditionColumn; }
    ColumnAttribute columnAttribute() const { return ColumnAttribute::parse(attribute); }
};
using GridColumns = QList<GridColumn>;

// A condition row set before the first list: the row's column and value.
struct ConditionPreset {
    int row; // 0 to 2
    QString column;
    QString value;
};

} // namespace zepu::screens
