#pragma once

// The cells of the blue-return statement workbook AP6010XL.xlsx (0-based columns and rows, as the
// report control counts them) and the lines of the official farm form (青色申告決算書（農業所得用）)
// that they stand for. The statement engine, the template tool (which includes this header without
// Qt), the installed aggregation settings (install/seed.sql) and their tests all read this one table,
// so a line moved here moves everywhere. The statement codes and 事業主貸's place, which the bulk
// creation of the settings needs below the reports, stand in data/StatementPlaces.h and are taken
// from there.

#include "data/StatementPlaces.h"

namespace zepu::reports::blueReturn {

// Template sheets.
inline constexpr const char* incomeSheetName = "農業所得用①";
inline constexpr const char* breakdownSheetName = "農業所得用②";
inline constexpr const char* depreciationSheetName = "農業所得用③";
inline constexpr const char* balanceSheetName = "農業所得用④";
inline constexpr const char* calculationSheetName = "確定申告書Ｂ";

// Statement codes of the aggregation settings (AFSKC).
inline constexpr int profitAndLossCode = data::statementPlaces::profitAndLossCode;
inline constexpr int balanceSheetCode = data::statementPlaces::balanceSheetCode;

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
// Beside each value cell of page ①, in a hidden column, the names of the accounts on a free line.
inline constexpr int incomeNameColumn = 4;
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

// The value cells of page ④ are hidden rows (9 to 40) that the aggregation settings name; the
// printed lines below them follow the form and show them by formulas. A setting stored for a value
// row keeps its meaning whatever line the form prints it on, so the form's order can change without
// touching stored settings.
inline constexpr int assets = assetBlock.column, liabilities = liabilityBlock.column;
// 青色申告特別控除前の所得金額: page ①'s ㊹, written by the engine into the closing column.
inline constexpr int incomeRow = 38;
// The printed lines of both sides start in this row, each side's lines one below the other, and
// 合計 follows them.
inline constexpr int firstBalanceLineRow = 43;
inline constexpr int balanceLineRows = 30;
inline constexpr int balanceTotalRow = firstBalanceLineRow + balanceLineRows;
// Each side's label cell, in the value rows the names of the accounts on a free line.
inline constexpr int assetLabelColumn = 1, liabilityLabelColumn = liabilities - 1;
// 事業主貸: the one line of page ④ the household accounts add into (the owner's drawings).
inline constexpr int drawingsRow = data::statementPlaces::drawings.row;
static_assert(data::statementPlaces::drawings.column == assets && assetBlock.holds(assets, drawingsRow));

// A printed line of the balance sheet on a side (its opening value column): the form's name, or
// none for a free line of the form (shaded), which shows the names of the accounts placed on its
// value row; the value rows it adds up.
struct BalanceLine {
    int column; // assets or liabilities
    const char* label;
    int rows[3] = {};
    constexpr bool isFree() const { return *label == '\0'; }
};

inline constexpr BalanceLine balanceLines[] = {
    {assets, "現金", {9}},
    {assets, "当座預金", {10}},
    {assets, "定期預金", {11}},
    {assets, "その他の預金", {12}},
    {assets, "受取手形", {13}},
    {assets, "売掛金", {14}},
    {assets, "有価証券", {15}},
    {assets, "農産物等", {19}},
    {assets, "未収穫農産物等", {20}},
    {assets, "肥料その他の貯蔵品", {21}},
    {assets, "前払金", {16}},
    {assets, "貸付金", {17}},
    {assets, "建物・構築物", {25, 26, 27}}, // 建物, 建物附属設備, 構築物
    {assets, "農機具等", {28, 29, 30}},     // 機械装置, 車両運搬具, 器具備品
    {assets, "果樹・牛馬等", {31}},
    {assets, "土地", {18}},
    {assets, "", {22}}, // 未収入金
    {assets, "", {23}}, // 仮払金
    {assets, "", {24}}, // 出資金
    {assets, "", {32}}, // 育成仮勘定
    {assets, "", {33}}, // 土地改良事業負担金
    {assets, "", {34}},
    {assets, "", {35}},
    {assets, "", {36}},
    {assets, "", {37}},
    {assets, "", {38}},
    {assets, "", {39}},
    {assets, "", {}},
    {assets, "", {}},
    {assets, "事業主貸", {drawingsRow}},
    {liabilities, "支払手形", {9}},
    {liabilities, "買掛金", {10}},
    {liabilities, "借入金", {11}},
    {liabilities, "未払金", {12}},
    {liabilities, "前受金", {13}},
    {liabilities, "預り金", {14}},
    {liabilities, "", {15}}, // 仮受金
    {liabilities, "", {16}},
    {liabilities, "", {17}},
    {liabilities, "", {18}},
    {liabilities, "", {19}},
    {liabilities, "", {20}},
    {liabilities, "", {21}},
    {liabilities, "", {22}},
    {liabilities, "", {23}},
    {liabilities, "", {24}},
    {liabilities, "", {25}},
    {liabilities, "", {26}},
    {liabilities, "", {27}},
    {liabilities, "", {28}},
    {liabilities, "", {29}},
    {liabilities, "", {30}},
    {liabilities, "", {31}},
    {liabilities, "", {32}},
    {liabilities, "", {33}},
    {liabilities, "", {35}},
    {liabilities, "貸倒引当金", {34}},
    {liabilities, "事業主借", {36}},
    {liabilities, "元入金", {37}},
    {liabilities, "青色申告特別控除前の所得金額", {incomeRow}},
};

// A line of page ④ as the form shows it: a named line itself, a free line by the named line above
// it on its side and its place below that line (1 for the first free line under it).
struct LinePlace {
    int named = -1; // index in balanceLines
    int place = 0;  // 0 for a named line
};
constexpr LinePlace linePlace(const BalanceLine& line) {
    LinePlace p;
    for (int i = 0; const BalanceLine& l : balanceLines) {
        if (l.column == line.column) p = l.isFree() ? LinePlace{p.named, p.place + 1} : LinePlace{i, 0};
        if (&l == &line) break;
        ++i;
    }
    return p;
}

// The printed row of a line: its place among its side's lines.
constexpr int printedRow(const BalanceLine& line) {
    int row = firstBalanceLineRow;
    for (const BalanceLine& l : balanceLines) {
        if (&l == &line) return row;
        if (l.column == line.column) ++row;
    }
    return 0;
}

// Every value row of both sides is shown by exactly one printed line, and each side's lines fit
// above 合計.
constexpr bool balanceLinesCoverTheBlocks() {
    const ValueBlock blocks[] = {assetBlock, liabilityBlock};
    for (const ValueBlock& b : blocks) {
        int lines = 0;
        for (const BalanceLine& l : balanceLines)
            lines += l.column == b.column ? 1 : 0;
        if (lines > balanceLineRows) return false;
        for (int row = b.firstRow; row <= b.lastRow; ++row) {
            int shown = 0;
            for (const BalanceLine& l : balanceLines)
                for (const int r : l.rows)
                    shown += l.column == b.column && r == row ? 1 : 0;
            if (shown != 1) return false;
        }
    }
    return true;
}
static_assert(balanceLinesCoverTheBlocks());

// The printed line that shows the value cell at (column, row) of an opening column, or nullptr.
constexpr const BalanceLine* balanceLineAt(int column, int row) {
    for (const BalanceLine& l : balanceLines)
        for (const int r : l.rows)
            if (r != 0 && l.column == column && r == row) return &l;
    return nullptr;
}

// Each side's lines begin with a named line, so every free line has one above it.
constexpr bool freeLinesHaveANamedLineAbove() {
    for (const BalanceLine& l : balanceLines)
        if (linePlace(l).named < 0) return false;
    return true;
}
static_assert(freeLinesHaveANamedLineAbove());

// Whether the value cell at (column, row) of page ④'s opening column is 事業主貸's.
constexpr bool isDrawingsCell(int column, int row) {
    return column == assets && row == drawingsRow;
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

// The widths of the printed label cells that show a free line's names, as the template sets its
// columns (in characters of the workbook's default font): page ①'s label column, each of page ④'s
// columns from the asset label to the asset values (the printed asset labels span them), and page
// ④'s liability label column.
inline constexpr double incomeLabelWidth = 40;
inline constexpr double assetLabelColumnWidth = 2.6;
inline constexpr double liabilityLabelWidth = 26;

// A column `width` characters wide is that many digits of the default font (7 pixels each) and 5
// pixels of padding, rounded to whole pixels as the template stores it.
constexpr int columnPixels(double width) {
    return static_cast<int>(width * 7 + 0.5) + 5;
}
// The CP932 bytes of the labels' 10-point text a cell of `pixels` holds: a half-width character is 5
// points (6⅔ pixels, 3 bytes in 20 pixels), and 4 pixels stay as the cell's margins.
constexpr int bytesFitting(int pixels) {
    return (pixels - 4) * 3 / 20;
}

// The cell that takes the names of the accounts placed on the free line of a value cell, and how
// many CP932 bytes of them the printed line shows.
struct NameCell {
    int column, row, width;
};
constexpr NameCell freeLineName(int statementCode, int column, int row) {
    if (statementCode == profitAndLossCode)
        return {incomeNameColumn, row, bytesFitting(columnPixels(incomeLabelWidth))};
    if (column == assets)
        return {assetLabelColumn, row,
                bytesFitting((assets - assetLabelColumn) * columnPixels(assetLabelColumnWidth))};
    return {liabilityLabelColumn, row, bytesFitting(columnPixels(liabilityLabelWidth))};
}

// Whether the value cell at (column, row) of a page's opening column stands on a free line.
constexpr bool onFreeLine(int statementCode, int column, int row) {
    if (statementCode == profitAndLossCode) {
        const IncomeLine* l = incomeLineAt(row);
        return l && *l->label == '\0';
    }
    const BalanceLine* l = balanceLineAt(column, row);
    return l && l->isFree();
}

} // namespace zepu::reports::blueReturn
