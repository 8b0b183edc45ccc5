#pragma once

// The cells of the blue-return statement workbook AP6010XL.xlsx (0-based columns and rows, as the
// report control counts them) and the lines of the official farm form (青色申告決算書（農業所得用）)
// that they stand for. The statement engine, the template tool (which includes this header without
// Qt), the installed aggregation settings (install/seed.sql) and their tests all read this one table,
// so a line moved here moves everywhere.

namespace zepu::reports::blueReturn {

// Template sheets.
inline constexpr const char* incomeSheetName = "農業所得用①";
inline constexpr const char* breakdownSheetName = "農業所得用②";
inline constexpr const char* depreciationSheetName = "農業所得用③";
inline constexpr const char* balanceSheetName = "農業所得用④";
inline constexpr const char* calculationSheetName = "確定申告書Ｂ";

// Statement codes of the aggregation settings (AFSKC).
inline constexpr int profitAndLossCode = 1;
inline constexpr int balanceSheetCode = 2;

// A column of a page whose rows the run sets to 0 before it adds the accounts' amounts there.
struct ValueBlock {
    int column;
    int firstRow;
    int lastRow;
    constexpr bool holds(int c, int r) const { return c == column && r >= firstRow && r <= lastRow; }
};

// Page ①'s values stand in column 1, rows 15 to 52 (the column is hidden: the form's lines show
// them); page ④'s opening balances in column 12 (assets, rows 9 to 40) and 23 (liabilities and
// capital, rows 9 to 38), the closing balances five columns to the right of them.
inline constexpr ValueBlock incomeBlock{1, 15, 52};
inline constexpr ValueBlock assetBlock{12, 9, 40};
inline constexpr ValueBlock liabilityBlock{23, 9, 38};
inline constexpr int closingOffset = 5;

// Page ①'s header in column 1: the era year of the fiscal year, the owner's nine texts from row 2
// on, the creation date ("ggeemmdd"), the period's first and last day (mmdd), the creation date's
// era name; below the block, the era name of the fiscal year.
namespace incomeHeader {
inline constexpr int eraYearRow = 1;
inline constexpr int firstOwnerRow = 2;
inline constexpr int createdRow = 11;
inline constexpr int periodFromRow = 12;
inline constexpr int periodToRow = 13;
inline constexpr int createdEraRow = 14;
inline constexpr int eraNameRow = 53;
} // namespace incomeHeader

// Page ②'s header: the era name and year of the fiscal year, the owner's name in kana and kanji.
namespace breakdownHeader {
inline constexpr int eraNameColumn = 9, eraYearColumn = 12, yearRow = 1;
inline constexpr int nameColumn = 15, kanaRow = 4, nameRow = 5;
} // namespace breakdownHeader

// Page ④'s header: the creation date's era name, year, month and day in row 4; the month and day
// heads of each column in row 6; the balance sheet's own date, 31 December of the fiscal year as
// "ggeemmdd", in a hidden cell the heading shows.
namespace balanceHeader {
inline constexpr int createdRow = 4;
inline constexpr int createdEraColumn = 23, createdYearColumn = 26, createdMonthColumn = 28,
                     createdDayColumn = 30;
inline constexpr int periodRow = 6;
inline constexpr int dateColumn = 34, dateRow = 2;
} // namespace balanceHeader

// The blue-return special deduction of a return filed on paper with double-entry books.
inline constexpr long long specialDeduction = 550000;

// ---- Page ①: 損益計算書 ----

// A run of the form's line numbers with a sign, the part of a total that adds or subtracts them.
struct Terms {
    int sign = 0; // 0: unused
    int first = 0, last = 0;
};

// A line of page ①, numbered as the form (1 = ①). A value line shows its value cell (column 1,
// `row`), negated when the form shows an amount booked on the credit side as a positive one; a
// total adds up earlier lines; ㊺ is the special deduction.
struct IncomeLine {
    int number;
    const char* mark;  // the form's circled number
    const char* label; // empty: a free line of the form, whose name the farmer writes
    int row = 0;       // value row in column 1; 0 for a total
    int shownSign = 1;
    Terms terms[3] = {};
    constexpr bool isValue() const { return row != 0; }
};

inline constexpr int deductionLine = 45;
inline constexpr int incomeBeforeDeductionLine = 44; // 青色申告特別控除前の所得金額

inline constexpr IncomeLine incomeLines[] = {
    {1, "①", "販売金額", 15},
    {2, "②", "家事消費・事業消費金額", 16},
    {3, "③", "雑収入", 17},
    {4, "④", "小計", 0, 1, {{1, 1, 3}}},
    {5, "⑤", "農産物の棚卸高　期首", 18},
    {6, "⑥", "農産物の棚卸高　期末", 19, -1},
    {7, "⑦", "計", 0, 1, {{1, 4, 4}, {-1, 5, 5}, {1, 6, 6}}},
    {8, "⑧", "租税公課", 20},
    {9, "⑨", "種苗費", 21},
    {10, "⑩", "素畜費", 22},
    {11, "⑪", "肥料費", 23},
    {12, "⑫", "飼料費", 24},
    {13, "⑬", "農具費", 25},
    {14, "⑭", "農薬・衛生費", 26},
    {15, "⑮", "諸材料費", 27},
    {16, "⑯", "修繕費", 28},
    {17, "⑰", "動力光熱費", 29},
    {18, "⑱", "作業用衣料費", 30},
    {19, "⑲", "農業共済掛金", 31},
    {20, "⑳", "減価償却費", 32},
    {21, "㉑", "荷造運賃手数料", 33},
    {22, "㉒", "雇人費", 34},
    {23, "㉓", "利子割引料", 35},
    {24, "㉔", "地代・賃借料", 36},
    {25, "㉕", "土地改良費", 37},
    {26, "㉖", "貸倒金", 38},
    {27, "㉗", "", 39},
    {28, "㉘", "", 40},
    {29, "㉙", "", 41},
    {30, "㉚", "雑費", 42},
    {31, "㉛", "小計", 0, 1, {{1, 8, 30}}},
    {32, "㉜", "農産物以外の棚卸高　期首", 43},
    {33, "㉝", "農産物以外の棚卸高　期末", 44, -1},
    {34, "㉞", "経費から差し引く果樹牛馬等の育成費用", 45, -1},
    {35, "㉟", "経費計", 0, 1, {{1, 31, 32}, {-1, 33, 34}}},
    {36, "㊱", "差引金額", 0, 1, {{1, 7, 7}, {-1, 35, 35}}},
    {37, "㊲", "貸倒引当金（繰戻額等）", 46},
    {38, "㊳", "", 47},
    {39, "㊴", "繰戻額等　計", 0, 1, {{1, 37, 38}}},
    {40, "㊵", "専従者給与（繰入額等）", 48},
    {41, "㊶", "貸倒引当金（繰入額等）", 49},
    {42, "㊷", "", 50},
    {43, "㊸", "繰入額等　計", 0, 1, {{1, 40, 42}}},
    {44, "㊹", "青色申告特別控除前の所得金額", 0, 1, {{1, 36, 36}, {1, 39, 39}, {-1, 43, 43}}},
    {45, "㊺", "青色申告特別控除額", 0},
    {46, "㊻", "所得金額", 0, 1, {{1, 44, 44}, {-1, 45, 45}}},
};
inline constexpr int incomeLineCount = static_cast<int>(sizeof(incomeLines) / sizeof(incomeLines[0]));

// The line of page ① whose value cell is `row`, or nullptr.
constexpr const IncomeLine* incomeLineAt(int row) {
    for (const IncomeLine& l : incomeLines)
        if (l.isValue() && l.row == row) return &l;
    return nullptr;
}
constexpr const IncomeLine& incomeLine(int number) {
    return incomeLines[number - 1];
}

// ---- Page ④: 貸借対照表 ----

// A line of the balance sheet at `row` of a side (its opening column). A line of the form's own
// carries its printed name; an installed account without one goes on a free line of the form,
// which shows the account's name for the farmer to write there.
struct BalanceLine {
    int column; // assetBlock.column or liabilityBlock.column
    int row;
    const char* label;
    bool formLine; // printed on the form; false: a free line
};

inline constexpr int assets = assetBlock.column, liabilities = liabilityBlock.column;
// 青色申告特別控除前の所得金額: page ①'s ㊹, written by the engine into the closing column.
inline constexpr int incomeRow = 38;
// 合計 of both sides, below the blocks.
inline constexpr int balanceTotalRow = 41;

inline constexpr BalanceLine balanceLines[] = {
    {assets, 9, "現金", true},
    {assets, 10, "当座預金", true},
    {assets, 11, "定期預金", true},
    {assets, 12, "その他の預金", true},
    {assets, 13, "受取手形", true},
    {assets, 14, "売掛金", true},
    {assets, 15, "有価証券", true},
    {assets, 16, "前払金", true},
    {assets, 17, "貸付金", true},
    {assets, 18, "土地", true},
    {assets, 19, "農産物", false},
    {assets, 20, "未収穫農産物", false},
    {assets, 21, "肥料その他の貯蔵品", false},
    {assets, 22, "未収入金", false},
    {assets, 23, "仮払金", false},
    {assets, 24, "出資金", false},
    {assets, 25, "建物", false},
    {assets, 26, "建物附属設備", false},
    {assets, 27, "構築物", false},
    {assets, 28, "機械装置", false},
    {assets, 29, "車両運搬具", false},
    {assets, 30, "器具備品", false},
    {assets, 31, "果樹・牛馬等", false},
    {assets, 32, "育成仮勘定", false},
    {assets, 33, "土地改良事業負担金", false},
    {assets, 34, "", false},
    {assets, 35, "", false},
    {assets, 36, "", false},
    {assets, 37, "", false},
    {assets, 38, "", false},
    {assets, 39, "", false},
    {assets, 40, "事業主貸", true},
    {liabilities, 9, "支払手形", true},
    {liabilities, 10, "買掛金", true},
    {liabilities, 11, "借入金", true},
    {liabilities, 12, "未払金", true},
    {liabilities, 13, "前受金", true},
    {liabilities, 14, "預り金", true},
    {liabilities, 15, "仮受金", false},
    {liabilities, 16, "", false},
    {liabilities, 17, "", false},
    {liabilities, 18, "", false},
    {liabilities, 19, "", false},
    {liabilities, 20, "", false},
    {liabilities, 21, "", false},
    {liabilities, 22, "", false},
    {liabilities, 23, "", false},
    {liabilities, 24, "", false},
    {liabilities, 25, "", false},
    {liabilities, 26, "", false},
    {liabilities, 27, "", false},
    {liabilities, 28, "", false},
    {liabilities, 29, "", false},
    {liabilities, 30, "", false},
    {liabilities, 31, "", false},
    {liabilities, 32, "", false},
    {liabilities, 33, "", false},
    {liabilities, 34, "貸倒引当金", true},
    {liabilities, 35, "", false},
    {liabilities, 36, "事業主借", true},
    {liabilities, 37, "元入金", true},
    {liabilities, incomeRow, "青色申告特別控除前の所得金額", true},
};

// The line of the balance sheet at (column, row) of an opening column, or nullptr.
constexpr const BalanceLine* balanceLineAt(int column, int row) {
    for (const BalanceLine& l : balanceLines)
        if (l.column == column && l.row == row) return &l;
    return nullptr;
}

// Whether an aggregation setting of `statementCode` may add into (column, row): only the value cells
// of its page's lines take amounts, so a setting never overwrites a label, a formula or the income
// line the engine writes itself.
constexpr bool placeable(int statementCode, int column, int row) {
    if (statementCode == profitAndLossCode)
        return column == incomeBlock.column && incomeLineAt(row) != nullptr;
    if (statementCode == balanceSheetCode)
        return (assetBlock.holds(column, row) || (liabilityBlock.holds(column, row) && row != incomeRow)) &&
               balanceLineAt(column, row) != nullptr;
    return false;
}

} // namespace zepu::reports::blueReturn
