#pragma once

#include "screens/CodeSearchBlock.h"
#include "screens/GridConditions.h"
#include "screens/GridDeclaration.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace zepu::screens {

class GridSnapshot;

// One search mode of the code search dialog: what it lists, how it starts, where it locates and what a
// pick returns. The parts that depend on the call read only the block fields the caller sets for it.
struct CodeSearchMode {
    int mode = 1;
    QString caption;
    GridColumns columns;
    QString select;     // select list, table and joins
    QString firstOrder; // order (and limit) of the first list
    QString searchOrder;
    std::function<BoundSql(const CodeSearchBlock&)> firstCondition;  // may give an empty condition
    std::function<BoundSql(const CodeSearchBlock&)> searchCondition; // the fixed condition of a search
    int startColumn = 0;                                           // row 1's column
    std::function<QList<ConditionPreset>(const CodeSearchBlock&)> preset;
    QStringList locateFields;
    std::function<QVariantList(const CodeSearchBlock&)> locateValues;
    std::function<void(CodeSearchBlock&, const GridSnapshot&, int row)> pick;
    QString firstListMessage; // "[0010]…" while the first list's statement is built
    QString searchMessage;    // "[1010]…" while a search's statement is built
};

// The mode for iSMODKBN; a value without a mode of its own gives mode 1.
const CodeSearchMode& codeSearchMode(int iSMODKBN);

// The block field a code search mode returns its code in, for a list's condition F1 without a field
// of its own: 1 unit, 2 account, 3 dictionary code, 4 description code, 8 tax code, 11 voucher
// number, 900 + k name code.
int CodeSearchBlock::*codeSearchResultField(int mode);

} // namespace zepu::screens
