#pragma once

#include "data/CodeSearchBlock.h"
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
    data::SearchMode mode = data::SearchMode::Units;
    QString caption;
    GridColumns columns;
    QString select;     // select list, table and joins
    QString firstOrder; // order (and limit) of the first list
    QString searchOrder;
    std::function<BoundSql(const data::CodeSearchBlock&)> firstCondition;  // may give an empty condition
    std::function<BoundSql(const data::CodeSearchBlock&)> searchCondition; // the fixed condition of a search
    int startColumn = 0;                                                   // row 1's column
    std::function<QList<ConditionPreset>(const data::CodeSearchBlock&)> preset;
    QStringList locateFields;
    std::function<QVariantList(const data::CodeSearchBlock&)> locateValues;
    std::function<void(data::CodeSearchBlock&, const GridSnapshot&, int row)> pick;
    QString firstListMessage; // "[0010]…" while the first list's statement is built
    QString searchMessage;    // "[1010]…" while a search's statement is built
};

// The search of `mode`; a mode without a search of its own gives the unit search.
const CodeSearchMode& codeSearchMode(data::SearchMode mode);

// The block field a code search mode returns its code in, for a list's condition F1 without a field
// of its own: the unit, account, dictionary code, description code, tax code, voucher number or name
// code.
int data::CodeSearchBlock::*codeSearchResultField(data::SearchMode mode);

} // namespace zepu::screens
