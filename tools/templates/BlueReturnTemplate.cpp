// AP6010XL: the blue-return statements (農業所得用), laid out line by line as the official form. The
// engine writes the owner's data and the accounts' amounts into value cells that hold no label and no
// formula (reports/BlueReturnLayout.h); what the form shows is built from them by formulas, so the
// totals and the income lines are recomputed whenever the workbook is opened.
#include "Templates.h"
#include "reports/BlueReturnLayout.h"

#include <string>

namespace zepu::templates {

namespace {

using namespace reports::blueReturn;

// "A1" of a 0-based column and row.
std::string ref(int column, int row) {
    std::string letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row + 1);
}

std::string sum(int column, int firstRow, int lastRow) {
    return "SUM(" + ref(column, firstRow) + ":" + ref(column, lastRow) + ")";
}

const Format title{.size = 14, .bold = true, .align = Align::Center};
// A title's row is as tall as its font, so the boxes of the row below never cross it.
constexpr double titleHeight = 24;
const Format label{.box = true};
const Format labelBold{.bold = true, .box = true, .fill = 0xF2F2F2};
// A free line of the form: its name is written by hand.
const Format freeLabel{.box = true, .fill = 0xFFF2CC};
const Format centre{.align = Align::Center, .box = true};
const Format heading{.bold = true, .align = Align::Center, .box = true, .wrap = true, .fill = 0xD9D9D9};
// Zero shows as an empty box, a negative amount with the triangle of Japanese forms.
const Format amount{.align = Align::Right, .box = true, .numberFormat = "#,##0;\"△\"#,##0;"};
const Format total{.bold = true, .align = Align::Right, .box = true, .numberFormat = "#,##0;\"△\"#,##0;", .fill = 0xF2F2F2};
const Format value{.box = true, .numberFormat = "@"};
// The addresses (60 bytes) wrap inside their box instead of running past it.
const Format longValue{.box = true, .numberFormat = "@", .wrap = true};
const Format plain{};
const Format note{.size = 8};

// Page 1: column A the form's line numbers, column B the engine's values (hidden), columns C and D
// the form: labels and amounts.
constexpr int numberColumn = 0;
constexpr int labelColumn = 2;
constexpr int amountColumn = 3;

std::string cellOf(int row) { return ref(incomeBlock.column, row); }

// The page's sections, each headed by a row of its own before its first line.
struct Section {
    int firstLine;
    const char* name;
};
constexpr Section sections[] = {{1, "収入金額"}, {8, "経費"}, {37, "各種引当金・準備金等"}};
constexpr int firstLineRow = 16;

// The printed row of line `number`: the lines in order, each section's heading before it.
int shownRow(int number) {
    int row = firstLineRow + number - 2;
    for (const Section& s : sections)
        if (number >= s.firstLine) ++row;
    return row;
}
std::string shownOf(int number) { return ref(amountColumn, shownRow(number)); }

// What a line of page 1 shows: a value line its value cell, a total its terms, ㊺ the deduction.
std::string shownFormula(const IncomeLine& line) {
    if (line.isValue()) return (line.shownSign < 0 ? "=-" : "=") + cellOf(line.row);
    if (line.number == deductionLine)
        return "=MIN(" + std::to_string(specialDeduction) + ",MAX(0," + shownOf(incomeBeforeDeductionLine) + "))";
    std::string f = "=";
    for (const Terms& t : line.terms) {
        if (t.sign == 0) continue;
        if (f.size() > 1 || t.sign < 0) f += t.sign < 0 ? "-" : "+";
        f += t.first == t.last ? shownOf(t.first) : sum(amountColumn, shownRow(t.first), shownRow(t.last));
    }
    return f;
}

void declareIncome(TemplateBook& book) {
    using namespace incomeHeader;
    Sheet s = book.sheet(incomeSheetName);
    s.a4(false).onePage().margins(0.5, 0.4, 0.4, 0.4).column(numberColumn, 4).columns(incomeBlock.column, incomeBlock.column, 10, true)
        .column(labelColumn, incomeLabelWidth).column(amountColumn, 24).columns(incomeNameColumn, incomeNameColumn, 20, true).row(0, titleHeight);
    // The era the fiscal year is filed under, with its name, so no year is printed in a wrong era.
    const std::string year = cellOf(eraNameRow) + "&" + cellOf(eraYearRow);
    s.merge(0, numberColumn, amountColumn, "", title)
        .formula(0, numberColumn,
                 ("=IF(" + cellOf(eraYearRow) + "=\"\",\"\"," + year + "&\"年分　\")&\"所得税青色申告決算書（農業所得用）\"").c_str(),
                 title);
    // The owner's data, rows 1 to 10, each from its value cell; an empty value shows an empty box.
    const char* heads[] = {"年分", "氏名", "フリガナ", "住所", "業種名", "農園名（屋号）", "電話番号", "依頼税理士等　氏名",
                           "依頼税理士等　住所", "依頼税理士等　電話番号"};
    for (int row = eraYearRow; row <= 10; ++row) {
        const bool address = row == firstOwnerRow + 2 || row == firstOwnerRow + 7;
        if (address) s.row(row, 40);
        s.text(row, labelColumn, heads[row - 1], label)
            .formula(row, amountColumn,
                     (row == eraYearRow ? "=IF(" + cellOf(row) + "=\"\",\"\"," + year + "&\"年分\")" : "=" + cellOf(row) + "&\"\"").c_str(),
                     address ? longValue : value);
    }
    // Creation date "ggeemmdd" in row 11, its era name in row 14; the period's mmdd in rows 12 and 13.
    s.text(createdRow, labelColumn, "作成日", label)
        .formula(createdRow, amountColumn,
                 ("=IF(" + cellOf(createdRow) + "=\"\",\"\"," + cellOf(createdEraRow) + "&MID(" + cellOf(createdRow) +
                  ",3,2)&\"年\"&MID(" + cellOf(createdRow) + ",5,2)&\"月\"&MID(" + cellOf(createdRow) + ",7,2)&\"日\")")
                     .c_str(),
                 value);
    s.text(periodFromRow, labelColumn, "損益計算書の期間", label)
        .formula(periodFromRow, amountColumn,
                 ("=\"自\"&MID(" + cellOf(periodFromRow) + ",1,2)&\"月\"&MID(" + cellOf(periodFromRow) + ",3,2)&\"日 至\"&MID(" +
                  cellOf(periodToRow) + ",1,2)&\"月\"&MID(" + cellOf(periodToRow) + ",3,2)&\"日\"")
                     .c_str(),
                 value);
    s.text(firstLineRow - 2, labelColumn, "損益計算書　科目", heading).text(firstLineRow - 2, amountColumn, "金額（円）", heading);

    for (const Section& section : sections)
        s.merge(shownRow(section.firstLine) - 1, numberColumn, amountColumn, section.name, labelBold);
    for (const IncomeLine& line : incomeLines) {
        const int row = shownRow(line.number);
        const bool free = *line.label == '\0';
        s.text(row, numberColumn, line.mark, centre);
        if (free) {
            // The names of the accounts placed there, from the hidden cell beside the value.
            const std::string name = ref(incomeNameColumn, line.row);
            s.formula(row, labelColumn, ("=IF(" + name + "=\"\",\"（空欄：科目名を記入）\"," + name + ")").c_str(), freeLabel);
        } else {
            s.text(row, labelColumn, line.label, line.isValue() ? label : labelBold);
        }
        s.formula(row, amountColumn, shownFormula(line).c_str(), line.isValue() ? amount : total);
    }
    int row = shownRow(incomeLineCount) + 1;
    s.text(row++, labelColumn, "※⑥㉝㉞は貸方に記帳した金額を正の数で表示しています", note);
    s.text(row++, labelColumn, "※網掛けの行は決算書の空欄の行です（科目名を記入して転記）", note);
    s.text(row, labelColumn, "※㊺は55万円（期限内の書面申告）です。65万円・10万円の控除は手入力してください", note);
}

// Page 2: the breakdown of the income, the stocks other than produce and the wages, completed by hand.
void declareBreakdown(TemplateBook& book) {
    using namespace breakdownHeader;
    Sheet s = book.sheet(breakdownSheetName);
    s.a4(false).onePage().margins(0.5, 0.4, 0.5, 0.5).columns(0, 20, 4.2).row(0, titleHeight);
    s.merge(0, 0, 20, "青色申告決算書（農業所得用）の内訳", title)
        .merge(yearRow, eraNameColumn, eraYearColumn - 1, "", centre)
        .text(yearRow, eraYearColumn, "", centre)
        .merge(yearRow, eraYearColumn + 1, eraYearColumn + 2, "年分", centre)
        .merge(kanaRow, nameColumn - 4, nameColumn - 1, "フリガナ", label)
        .merge(kanaRow, nameColumn, 20, "", value)
        .merge(nameRow, nameColumn - 4, nameColumn - 1, "氏名", label)
        .merge(nameRow, nameColumn, 20, "", value);

    // A part: its caption, the column heads spread over the 21 columns, and blank rows.
    const auto table = [&s](int row, const char* caption, const char* const* heads, int count, int blankRows,
                            bool totalRow = false) {
        s.merge(row, 0, 20, caption, labelBold);
        const int width = 21 / count;
        const auto last = [&](int i) { return i == count - 1 ? 20 : (i + 1) * width - 1; };
        for (int i = 0; i < count; ++i) {
            s.merge(row + 1, i * width, last(i), heads[i], heading);
            for (int r = 0; r < blankRows; ++r) s.merge(row + 2 + r, i * width, last(i), "", label);
            if (totalRow) s.merge(row + 2 + blankRows, i * width, last(i), i == 0 ? "計" : "", i == 0 ? labelBold : total);
        }
        return row + 2 + blankRows + (totalRow ? 1 : 0) + 1;
    };
    const char* income[] = {"区分", "作付面積等", "収穫量", "販売金額", "家事・事業消費", "期首棚卸高", "期末棚卸高"};
    int row = table(7, "収入金額の内訳", income, 7, 0);
    const char* crops[] = {"米", "麦類", "雑穀・豆類", "野菜", "果樹", "花き", "畜産物", "その他", "計"};
    row -= 1;
    for (const char* crop : crops) {
        s.merge(row, 0, 2, crop, label);
        for (int i = 1; i < 7; ++i) s.merge(row, i * 3, i * 3 + 2, "", amount);
        ++row;
    }
    const char* stocks[] = {"区分", "期首棚卸高", "期末棚卸高"};
    row = table(row + 1, "農産物以外の棚卸高の内訳", stocks, 3, 4, true);
    const char* wages[] = {"氏名", "年齢", "従事月数", "給料賃金", "賞与", "合計", "源泉徴収税額"};
    row = table(row, "雇人費の内訳", wages, 7, 4);
    const char* family[] = {"氏名", "続柄", "年齢", "従事月数", "給料賃金", "賞与", "合計"};
    table(row, "専従者給与の内訳", family, 7, 3);
}

// Page 3: the depreciation and the rearing costs, completed by hand.
void declareDepreciation(TemplateBook& book) {
    Sheet s = book.sheet(depreciationSheetName);
    constexpr int last = 15;
    s.a4(true).onePage().margins(0.4, 0.4, 0.5, 0.5).column(0, 20).columns(1, last, 8.5).row(0, titleHeight);
    s.merge(0, 0, last, "減価償却費の計算（農業所得用）", title);
    const char* heads[] = {"減価償却資産の名称等", "面積又は数量", "取得年月", "取得価額（償却保証額）",
                           "償却の基礎になる金額", "償却方法", "耐用年数", "償却率又は改定償却率", "本年中の償却期間",
                           "本年分の普通償却費", "特別償却費", "本年分の償却費合計", "事業専用割合",
                           "本年分の必要経費算入額", "未償却残高（期末残高）", "摘要"};
    s.row(2, 45);
    for (int c = 0; c <= last; ++c) s.text(2, c, heads[c], heading);
    constexpr int firstRow = 3, lastRow = 14;
    for (int r = firstRow; r <= lastRow; ++r) s.blank(r, 0, last, amount);
    s.text(lastRow + 1, 0, "計", labelBold).blank(lastRow + 1, 1, last, total);
    for (const int c : {3, 9, 10, 11, 13, 14})
        s.formula(lastRow + 1, c, ("=" + sum(c, firstRow, lastRow)).c_str(), total);

    s.merge(18, 0, last, "果樹・牛馬等の育成費用の計算", labelBold);
    const char* rearing[] = {"果樹・牛馬等の名称", "植栽・取得年月", "育成期間", "前年から繰り越した育成費用",
                             "種苗費", "肥料費", "農薬費", "その他", "本年中の育成費用の計", "雑収入等",
                             "差引育成費用", "育成費用の累計", "本年中に成熟したものの取得価額", "翌年への繰越額"};
    constexpr int rearingLast = 13;
    s.row(19, 45);
    for (int c = 0; c <= rearingLast; ++c) s.text(19, c, rearing[c], heading);
    for (int r = 20; r <= 24; ++r) s.blank(r, 0, rearingLast, amount);
}

// Page 4: assets on the left, liabilities and capital on the right; each side's opening and closing
// values in the engine's blocks, merged across their five columns so the printed amounts have room.
void declareBalance(TemplateBook& book) {
    using namespace balanceHeader;
    Sheet s = book.sheet(balanceSheetName);
    constexpr int assetColumn = assetBlock.column, liabilityColumn = liabilityBlock.column;
    constexpr int liabilityLabel = liabilityColumn - 1;
    constexpr int assetClosing = assetColumn + closingOffset, liabilityClosing = liabilityColumn + closingOffset;
    constexpr int lastColumn = liabilityClosing + closingOffset - 1;
    s.a4(true).onePage().margins(0.4, 0.4, 0.4, 0.4).column(0, 1).columns(assetLabelColumn, assetColumn - 1, assetLabelColumnWidth)
        .columns(assetColumn, liabilityLabel - 1, 3.2).column(liabilityLabel, liabilityLabelWidth).columns(liabilityColumn, lastColumn, 3.2)
        .columns(dateColumn, dateColumn, 10, true);
    s.row(1, titleHeight).merge(1, 1, lastColumn, "貸借対照表（資産負債調）", title);
    // The balance sheet's own date, 31 December of the fiscal year, from its hidden cell.
    const std::string date = ref(dateColumn, dateRow);
    s.merge(dateRow, 1, lastColumn, "", centre)
        .formula(dateRow, 1,
                 ("=IF(" + date + "=\"\",\"\",\"（\"&LEFT(" + date + ",2)&MID(" + date + ",3,2)&\"年\"&MID(" + date +
                  ",5,2)&\"月\"&MID(" + date + ",7,2)&\"日現在）\")")
                     .c_str(),
                 centre);
    // Row 4: the creation date, not the balance sheet's date.
    s.text(createdRow, liabilityLabel, "作成日", label)
        .merge(createdRow, createdEraColumn, createdYearColumn - 1, "", centre)
        .text(createdRow, createdYearColumn + 1, "年", centre)
        .text(createdRow, createdMonthColumn + 1, "月", centre)
        .merge(createdRow, createdDayColumn + 1, lastColumn, "日", centre);
    s.merge(5, 1, assetClosing + closingOffset - 1, "資産の部", heading).merge(5, liabilityLabel, lastColumn, "負債・資本の部", heading);
    // Row 6: the period heads, month and day of each side's opening and closing column.
    s.merge(periodRow, 1, assetColumn - 1, "科目", heading).text(periodRow, liabilityLabel, "科目", heading);
    for (const int opening : {assetColumn, liabilityColumn}) {
        s.text(periodRow, opening + 1, "月", centre).text(periodRow, opening + 3, "日", centre).text(periodRow, opening + 4, "期首", centre);
        s.text(periodRow, opening + closingOffset + 1, "月", centre)
            .text(periodRow, opening + closingOffset + 3, "日", centre)
            .text(periodRow, opening + closingOffset + 4, "期末", centre);
    }
    s.merge(7, 1, assetColumn - 1, "", heading).merge(7, assetColumn, assetClosing - 1, "金額（円）", heading)
        .merge(7, assetClosing, assetClosing + closingOffset - 1, "金額（円）", heading).text(7, liabilityLabel, "", heading)
        .merge(7, liabilityColumn, liabilityClosing - 1, "金額（円）", heading)
        .merge(7, liabilityClosing, lastColumn, "金額（円）", heading);

    // The value rows the aggregation settings name, hidden: the engine writes the amounts there and
    // the names of the accounts on a free line into the side's label cell.
    s.hideRows(8, firstBalanceLineRow - 1);
    // The printed lines in the form's order, each adding up its value rows.
    const auto added = [](int column, const BalanceLine& line) {
        std::string f;
        for (const int r : line.rows)
            if (r != 0) f += (f.empty() ? "=" : "+") + ref(column, r);
        return f;
    };
    for (const BalanceLine& line : balanceLines) {
        const int row = printedRow(line);
        const bool assetSide = line.column == assetColumn;
        const int labelColumn = assetSide ? assetLabelColumn : liabilityLabelColumn;
        const Format& f = line.isFree() ? freeLabel : line.rows[0] == incomeRow ? labelBold : label;
        if (assetSide) s.merge(row, labelColumn, assetColumn - 1, "", f);
        if (line.isFree() && line.rows[0] != 0) {
            const std::string name = ref(labelColumn, line.rows[0]);
            s.formula(row, labelColumn, ("=" + name + "&\"\"").c_str(), f);
        } else {
            s.text(row, labelColumn, line.label, f);
        }
        for (const int c : {line.column, line.column + closingOffset}) {
            s.merge(row, c, c + closingOffset - 1, "", amount);
            if (line.rows[0] != 0) s.formula(row, c, added(c, line).c_str(), amount);
        }
    }
    // The rows of a side below its last line are boxes as well, so both sides end at 合計.
    for (int row = firstBalanceLineRow; row < balanceTotalRow; ++row) {
        for (const int side : {assetColumn, liabilityColumn}) {
            bool used = false;
            for (const BalanceLine& line : balanceLines) used = used || (line.column == side && printedRow(line) == row);
            if (used) continue;
            if (side == assetColumn) s.merge(row, assetLabelColumn, assetColumn - 1, "", freeLabel);
            else s.text(row, liabilityLabelColumn, "", freeLabel);
            s.merge(row, side, side + closingOffset - 1, "", amount).merge(row, side + closingOffset, side + 2 * closingOffset - 1, "", amount);
        }
    }
    s.merge(balanceTotalRow, 1, assetColumn - 1, "合計", labelBold).text(balanceTotalRow, liabilityLabel, "合計", labelBold);
    for (const int c : {assetColumn, assetClosing, liabilityColumn, liabilityClosing})
        s.merge(balanceTotalRow, c, c + closingOffset - 1, "", total)
            .formula(balanceTotalRow, c, ("=" + sum(c, firstBalanceLineRow, balanceTotalRow - 1)).c_str(), total);
    int row = balanceTotalRow + 1;
    s.merge(row++, 1, lastColumn, "※網掛けの行は決算書の空欄の行です（科目名を記入して転記）", note);

    // The parts of the page filled by hand.
    const auto handPart = [&s](int row, int first, int last, const char* caption, int lines) {
        s.merge(row, first, last, caption, labelBold);
        for (int r = 1; r <= lines; ++r) s.merge(row + r, first, last, "", label);
    };
    handPart(row, 1, liabilityLabel - 1, "貸倒引当金繰入額の計算", 4);
    handPart(row, liabilityLabel, lastColumn, "青色申告特別控除額の計算", 4);
}

// The calculation sheet of the final return: the farm income carried over by hand.
void declareCalculation(TemplateBook& book) {
    Sheet s = book.sheet(calculationSheetName);
    s.a4(false).column(0, 6).column(1, 40).column(2, 20).row(0, titleHeight);
    s.merge(0, 0, 2, "確定申告書Ｂ　計算シート", title);
    const char* rows[] = {"収入金額等　事業（農業）", "所得金額等　事業（農業）", "青色申告特別控除額",
                          "専従者給与（控除）額の合計額", "源泉徴収税額", "予定納税額"};
    s.text(2, 0, "番号", heading).text(2, 1, "項目", heading).text(2, 2, "金額（円）", heading);
    int row = 3;
    for (const char* r : rows) {
        s.text(row, 0, std::to_string(row - 2).c_str(), centre).text(row, 1, r, label).blank(row, 2, 2, amount);
        ++row;
    }
    s.text(row + 1, 1, "※青色申告決算書（農業所得用）の金額を転記してください", plain);
}

} // namespace

void declareBlueReturn(TemplateBook& book) {
    declareIncome(book);
    declareBreakdown(book);
    declareDepreciation(book);
    declareBalance(book);
    declareCalculation(book);
}

} // namespace zepu::templates
