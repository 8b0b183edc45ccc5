#pragma once

#include <QString>

namespace zepu::reports::blueReturn {

// Template sheets of AP6010XL.xlsx.
inline const QString incomeSheet = QStringLiteral("農業所得用①");
inline const QString breakdownSheet = QStringLiteral("農業所得用②");
inline const QString depreciationSheet = QStringLiteral("農業所得用③");
inline const QString balanceSheet = QStringLiteral("農業所得用④");
inline const QString calculationSheet = QStringLiteral("確定申告書Ｂ");

// Statement codes of the aggregation settings (AFSKC).
inline constexpr int profitAndLossCode = 1;
inline constexpr int balanceSheetCode = 2;

// A column of a page whose rows the run sets to 0 before it adds the accounts' amounts there.
struct ValueBlock {
    int column;
    int firstRow;
    int lastRow;
    bool holds(int c, int r) const { return c == column && r >= firstRow && r <= lastRow; }
};

// The profit and loss page adds into column 1, rows 15 to 52; the balance sheet's opening balances
// stand in column 12 (assets, rows 9 to 40) and 23 (liabilities and capital, rows 9 to 38), the
// closing balances five columns to the right of them.
inline constexpr ValueBlock incomeBlock{1, 15, 52};
inline constexpr ValueBlock assetBlock{12, 9, 40};
inline constexpr ValueBlock liabilityBlock{23, 9, 38};
inline constexpr int closingOffset = 5;

// Whether an aggregation setting of `statementCode` may add into (column, row): only the value
// blocks of its page take amounts, so a setting never overwrites a label or a formula.
bool placeable(int statementCode, int column, int row);

} // namespace zepu::reports::blueReturn
