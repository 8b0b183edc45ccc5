#pragma once

#include "reports/ReportFrame.h"
#include "reports/StatementCriteria.h"

#include <memory>

namespace zepu::reports {

// The trial balance (残高試算表) and the monthly income and expenditure trend (収支推移表): per
// accounting unit, the accounts (or sub-accounts) of the ranges under their class headings, with
// class subtotals and the unit's balance-sheet and profit-and-loss totals. On balanced books the two
// totals agree in their opening and closing columns and, in the trend, in every month: closing
// adjustments and household accounts count as data::AccountClass::totalClass says.
std::unique_ptr<ReportBook> makeTrialBalance(StatementCriteria criteria);
std::unique_ptr<ReportBook> makeIncomeTrend(StatementCriteria criteria);

// What the blue-return statements (青色申告決算書) write besides the criteria.
struct BlueReturnChoice {
    bool pages[4] = {true, true, true, true}; // chbSND11 to chbSND14: 農業所得用① to ④
    bool calculationSheet = true;             // rgbSND2 0 "計算シート作成"
};

// The blue-return statements: the ticked pages filled through the aggregation settings, printed
// or saved, then the calculation sheet offered as a workbook of its own.
RunOutcome runBlueReturn(const StatementCriteria& criteria, const BlueReturnChoice& choice,
                         OutputChoice output, const RunDisplay& display);

} // namespace zepu::reports
