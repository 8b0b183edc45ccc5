#pragma once

// The lines of the blue-return statement's profit and loss page ("農業所得用①") and balance sheet
// ("農業所得用④") that the statement engine fills: each account's aggregation setting names the
// row and column of its line; a total stands on its line's row beside the block (the template's
// formulas), the balance sheet's totals and income line below the blocks (0-based, as the report control counts them). install/seed.sql places
// the installed accounts on these lines; a test keeps the two in step. No library is needed here.

namespace zepu::templates {

// Statement codes of the aggregation settings: which sheet a line is on.
inline constexpr int profitAndLoss = 1; // 農業所得用①
inline constexpr int balanceSheet = 2;  // 農業所得用④

struct StatementLine {
    int statement;     // profitAndLoss or balanceSheet
    int row;
    int column;        // where the amount goes (the opening balance on the balance sheet)
    const char* label;
    // false: no installed account is placed there: a total, or the family wage (専従者給与), whose
    // account a farmer with family employees adds and places on the line himself
    bool takesAccounts;
};

// Amount columns of the blocks the engine zeroes before it adds: column 1 of page 1, rows 15 to 52;
// page 4's assets in column 12 (rows 9 to 40) and liabilities and capital in column 23 (rows 9 to
// 38); the closing balances stand five columns to the right of the opening ones.
inline constexpr int incomeColumn = 1;
inline constexpr int assetColumn = 12;
inline constexpr int liabilityColumn = 23;
inline constexpr int closingOffset = 5;
inline constexpr int incomeBlockFirstRow = 15, incomeBlockLastRow = 52;
inline constexpr int assetBlockFirstRow = 9, assetBlockLastRow = 40;
inline constexpr int liabilityBlockFirstRow = 9, liabilityBlockLastRow = 38;

// The blue-return special deduction of a return filed on paper with double-entry books.
inline constexpr int blueReturnDeduction = 550000;

inline constexpr StatementLine blueReturnLines[] = {
    {profitAndLoss, 15, incomeColumn, "販売金額", true},
    {profitAndLoss, 16, incomeColumn, "家事・事業消費金額", true},
    {profitAndLoss, 17, incomeColumn, "雑収入", true},
    {profitAndLoss, 18, incomeColumn, "小計", false},
    {profitAndLoss, 19, incomeColumn, "農産物の棚卸高　期首", true},
    {profitAndLoss, 20, incomeColumn, "農産物の棚卸高　期末", true},
    {profitAndLoss, 21, incomeColumn, "計", false},
    {profitAndLoss, 22, incomeColumn, "租税公課", true},
    {profitAndLoss, 23, incomeColumn, "種苗費", true},
    {profitAndLoss, 24, incomeColumn, "素畜費", true},
    {profitAndLoss, 25, incomeColumn, "肥料費", true},
    {profitAndLoss, 26, incomeColumn, "飼料費", true},
    {profitAndLoss, 27, incomeColumn, "農具費", true},
    {profitAndLoss, 28, incomeColumn, "農薬・衛生費", true},
    {profitAndLoss, 29, incomeColumn, "諸材料費", true},
    {profitAndLoss, 30, incomeColumn, "修繕費", true},
    {profitAndLoss, 31, incomeColumn, "動力光熱費", true},
    {profitAndLoss, 32, incomeColumn, "作業用衣料費", true},
    {profitAndLoss, 33, incomeColumn, "農業共済掛金", true},
    {profitAndLoss, 34, incomeColumn, "減価償却費", true},
    {profitAndLoss, 35, incomeColumn, "荷造運賃手数料", true},
    {profitAndLoss, 36, incomeColumn, "雇人費", true},
    {profitAndLoss, 37, incomeColumn, "利子割引料", true},
    {profitAndLoss, 38, incomeColumn, "地代・賃借料", true},
    {profitAndLoss, 39, incomeColumn, "土地改良費", true},
    {profitAndLoss, 40, incomeColumn, "貸倒金", true},
    {profitAndLoss, 41, incomeColumn, "雑費", true},
    {profitAndLoss, 42, incomeColumn, "小計", false},
    {profitAndLoss, 43, incomeColumn, "農産物以外の棚卸高　期首", true},
    {profitAndLoss, 44, incomeColumn, "農産物以外の棚卸高　期末", true},
    {profitAndLoss, 45, incomeColumn, "経費から差し引く果樹牛馬等の育成費用", true},
    {profitAndLoss, 46, incomeColumn, "経費　計", false},
    {profitAndLoss, 47, incomeColumn, "差引金額", false},
    {profitAndLoss, 48, incomeColumn, "専従者給与", false},
    {profitAndLoss, 49, incomeColumn, "青色申告特別控除前の所得金額", false},
    {profitAndLoss, 50, incomeColumn, "青色申告特別控除額", false},
    {profitAndLoss, 51, incomeColumn, "所得金額", false},

    {balanceSheet, 9, assetColumn, "現金", true},
    {balanceSheet, 10, assetColumn, "当座預金", true},
    {balanceSheet, 11, assetColumn, "普通預金", true},
    {balanceSheet, 12, assetColumn, "定期預金", true},
    {balanceSheet, 13, assetColumn, "その他の預金", true},
    {balanceSheet, 14, assetColumn, "受取手形", true},
    {balanceSheet, 15, assetColumn, "売掛金", true},
    {balanceSheet, 16, assetColumn, "有価証券", true},
    {balanceSheet, 17, assetColumn, "農産物", true},
    {balanceSheet, 18, assetColumn, "未収穫農産物", true},
    {balanceSheet, 19, assetColumn, "肥料その他の貯蔵品", true},
    {balanceSheet, 20, assetColumn, "前払金", true},
    {balanceSheet, 21, assetColumn, "貸付金", true},
    {balanceSheet, 22, assetColumn, "未収入金", true},
    {balanceSheet, 23, assetColumn, "仮払金", true},
    {balanceSheet, 24, assetColumn, "出資金", true},
    {balanceSheet, 25, assetColumn, "建物", true},
    {balanceSheet, 26, assetColumn, "建物附属設備", true},
    {balanceSheet, 27, assetColumn, "構築物", true},
    {balanceSheet, 28, assetColumn, "機械装置", true},
    {balanceSheet, 29, assetColumn, "車両運搬具", true},
    {balanceSheet, 30, assetColumn, "器具備品", true},
    {balanceSheet, 31, assetColumn, "果樹・牛馬等", true},
    {balanceSheet, 32, assetColumn, "育成仮勘定", true},
    {balanceSheet, 33, assetColumn, "土地", true},
    {balanceSheet, 34, assetColumn, "土地改良事業負担金", true},
    {balanceSheet, 39, assetColumn, "事業主貸", true},
    {balanceSheet, 9, liabilityColumn, "支払手形", true},
    {balanceSheet, 10, liabilityColumn, "買掛金", true},
    {balanceSheet, 11, liabilityColumn, "借入金", true},
    {balanceSheet, 12, liabilityColumn, "未払金", true},
    {balanceSheet, 13, liabilityColumn, "前受金", true},
    {balanceSheet, 14, liabilityColumn, "預り金", true},
    {balanceSheet, 15, liabilityColumn, "仮受金", true},
    {balanceSheet, 16, liabilityColumn, "貸倒引当金", true},
    {balanceSheet, 36, liabilityColumn, "事業主借", true},
    {balanceSheet, 37, liabilityColumn, "元入金", true},
};

// The line of a statement at (row, column), or nullptr.
constexpr const StatementLine* findLine(int statement, int row, int column) {
    for (const StatementLine& l : blueReturnLines)
        if (l.statement == statement && l.row == row && l.column == column) return &l;
    return nullptr;
}

} // namespace zepu::templates
