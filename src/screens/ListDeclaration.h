#pragma once

#include "screens/CodeSearchModes.h"
#include "screens/GridDeclaration.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace zepu::screens {

class GridSnapshot;

// One inquiry or history list: everything in which the lists of the system differ. The list dialog
// runs any of them.
struct ListDeclaration {
    QString formName;       // objectName, "AI1011FRM"
    QString caption;        // window caption at run time
    QSize clientSize;       // designed client area
    GridColumns columns;    // captions, fields, condition columns, widths, colours, attributes, F1 modes
    QString select;         // select list, "FROM <table> M00" and joins
    QString keyCondition;   // the always-true condition on the key, "(AKNEN<>0)"
    QString order;          // "ORDER BY …"
    int startColumn = 0;    // row 1's column
    // Creation empties the parameter block's fields; the caller fills them afterwards.
    std::function<void()> clearBlock;
    // The rows set from the block before the first search (none when empty).
    std::function<QList<ConditionPreset>()> preset;
    // The first search locates these fields on the block's values.
    QStringList locateFields;
    std::function<QVariantList()> locateValues;
    // A row click writes the row's key into the block.
    std::function<void(const GridSnapshot&, int row)> returnRow;
    // The subject of the list's query messages: "[1010]" + subject + "を表示時にエラーが発生しました",
    // "[1011]" + subject + "より編集中にエラーが発生しました".
    QString subject;
};

// A list column whose condition names the field on the list's table, alias "M00"; colour 16443110.
inline GridColumn listColumn(const QString& caption, const QString& field, int width, const QString& attribute,
                             MatchKind match = MatchKind::Equal, int f1Mode = 0,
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

// A column that shows the name of its code from the name table.
inline GridColumn nameColumn(GridColumn c, int kind, const QString& column, GridColouring colouring) {
    c.display = GridDisplay::Name;
    c.nameKind = kind;
    c.nameColumn = column;
    c.colouring = colouring;
    return c;
}

} // namespace zepu::screens
