#pragma once

#include "data/CodeSearchBlock.h"
#include "screens/GridDeclaration.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <utility>

namespace zepu::screens {

// One inquiry or history list as its caller opens it: everything in which the lists of the system
// differ, the caller's starting key included. The list dialog runs any of them.
struct ListDeclaration {
    QString formName;     // objectName, "AI1011FRM"
    QString caption;      // window caption at run time
    QSize clientSize;     // designed client area
    GridColumns columns;  // captions, fields, condition columns, widths, colours, attributes, F1 modes
    QString select;       // select list, "FROM <table> M00" and joins
    QString keyCondition; // the always-true condition on the key, "(AKNEN<>0)"
    QString order;        // "ORDER BY …"
    int startColumn = 0;  // row 1's column
    QList<ConditionPreset> preset; // the rows set before the first search
    // The first search locates these fields on these values.
    QStringList locateFields;
    QVariantList locateValues;
    // A row click returns these fields of the row.
    QStringList returnFields;
    // A condition F1's code search starts from these fields (the list's own preset key).
    data::CodeSearchBlock searchStart;
    // The subject of the list's query messages: "[1010]" + subject + "を表示時にエラーが発生しました",
    // "[1011]" + subject + "より編集中にエラーが発生しました".
    QString subject;
};

// A list column whose condition names the field on the list's table, alias "M00", in the idle panel
// colour.
inline GridColumn listColumn(const QString& caption, const QString& field, int width,
                             const QString& attribute, MatchKind match = MatchKind::Equal,
                             data::SearchMode f1Mode = data::SearchMode::None,
                             GridDisplay display = GridDisplay::Stored) {
    GridColumn c;
    c.caption = caption;
    c.field = field;
    c.conditionColumn = QStringLiteral("M00.") + field;
    c.width = width;
    c.attribute = attribute;
    c.match = match;
    c.f1Mode = f1Mode;
    c.display = display;
    return c;
}

// A sub-account code column: F1 searches the sub-accounts of the row's account and hands back the
// sub-account.
inline GridColumn subAccountColumn(const QString& caption, const QString& field, int width) {
    GridColumn c = listColumn(caption, field, width, QStringLiteral("S03"), MatchKind::Equal,
                              data::SearchMode::Accounts, GridDisplay::Code);
    c.f1Field = &data::CodeSearchBlock::subAccount;
    return c;
}

// A column that shows the name of its code from the name table.
inline GridColumn nameColumn(GridColumn c, int kind, const QString& column, GridColouring colouring) {
    c.display = GridDisplay::Name;
    c.nameKind = kind;
    c.nameColumn = column;
    c.colouring = colouring;
    return c;
}

// The preset rows of a history list opened on a key: only the parts given (not 0), from the first row
// on, so a code opened without a unit still searches instead of stopping at an empty first row.
inline QList<ConditionPreset> givenKeyPreset(const QList<std::pair<QString, int>>& parts) {
    QList<ConditionPreset> rows;
    for (const auto& [caption, value] : parts)
        if (value != 0) rows << ConditionPreset{int(rows.size()), caption, QString::number(value)};
    return rows;
}

// The four columns a history list starts with: log kind (by its name and colours), workstation, and
// the date and time of the write; their fields are the prefix followed by LGKB, WSID, DATE and TIME.
inline GridColumns historyColumns(const QString& prefix) {
    return {nameColumn(listColumn(QStringLiteral("ログ区分"), prefix + QStringLiteral("LGKB"), 60,
                                  QStringLiteral("S02")),
                       51, QStringLiteral("AIJ03"), GridColouring::LogKind),
            listColumn(QStringLiteral("入力者"), prefix + QStringLiteral("WSID"), 120, QStringLiteral("K05"),
                       MatchKind::Like),
            listColumn(QStringLiteral("日付"), prefix + QStringLiteral("DATE"), 100, QStringLiteral("S08"),
                       MatchKind::Equal, data::SearchMode::None, GridDisplay::Date),
            listColumn(QStringLiteral("時間"), prefix + QStringLiteral("TIME"), 80, QStringLiteral("S06"),
                       MatchKind::Equal, data::SearchMode::None, GridDisplay::Time)};
}

} // namespace zepu::screens
