#pragma once

// What the aggregation settings (ASTSA) hold of the blue-return statements that the layers below the
// reports need as well: the statement codes (AFSKC) and the one place of the household accounts,
// 事業主貸 (the bulk creation of the settings gives it to them). The statements' layout
// (reports/BlueReturnLayout.h), which places every other line, takes these from here; plain constants
// without Qt, as the template tool reads that layout.

namespace zepu::data::statementPlaces {

// Statement codes of the aggregation settings (AFSKC).
inline constexpr int profitAndLossCode = 1;
inline constexpr int balanceSheetCode = 2;

// A value cell of a statement's page as a setting names it: AFSI1 the row, AFSI2 the column.
struct Place {
    int row;
    int column;
};

// 事業主貸: the balance sheet's value row the household accounts add into (the owner's drawings), in
// the assets' opening column.
inline constexpr Place drawings{40, 12};

} // namespace zepu::data::statementPlaces
