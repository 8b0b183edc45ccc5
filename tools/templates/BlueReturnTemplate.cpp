// AP6010XL: the blue-return statements (農業所得用), laid out like the printed form. The engine
// writes the owner's data and the accounts' amounts into value cells that hold no label and no
// formula (BlueReturnLines.h); what the form shows is built from them by formulas beside the blocks,
// so the totals and the income lines are recomputed whenever the workbook is opened.
#include "BlueReturnLines.h"
#include "Templates.h"

#include <string>

namespace zepu::templates {

namespace {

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
const Format label{.box = true};
const Format labelBold{.bold = true, .box = true, .fill = 0xF2F2F2};
const Format centre{.align = Align::Center, .box = true};
const Format heading{.bold = true, .align = Align::Center, .box = true, .wrap = true, .fill = 0xD9D9D9};
// Zero shows as an empty box, a negative amount with the triangle of Japanese forms.
const Format amount{.align = Align::Right, .box = true, .numberFormat = "#,##0;\"△\"#,##0;"};
const Format total{.bold = true, .align = Align::Right, .box = true, .numberFormat = "#,##0;\"△\"#,##0;", .fill = 0xF2F2F2};
const Format value{.box = true, .numberFormat = "@"};
const Format plain{};

// Page 1: column A the form's line numbers, column B the engine's values (hidden), columns C and D
// the form: labels and amounts.
constexpr int numberColumn = 0;
constexpr int labelColumn = 2;
constexpr int amountColumn = 3;

// The form's own number of each statement line, and what a line shows: an account line its value
// cell (negated where the form shows a credit as a positive amount), a total its formula.
struct IncomeLine {
    int row;
    const char* number;
    std::string shown;
    bool total = false;
};

std::string cellOf(int row) { return ref(incomeColumn, row); }
std::string shownOf(int row) { return ref(amountColumn, row); }

void declareIncome(TemplateBook& book) {
    Sheet s = book.sheet("農業所得用①");
    s.a4(false).onePage().margins(0.5, 0.4, 0.5, 0.5).column(numberColumn, 4).columns(incomeColumn, incomeColumn, 10, true)
        .column(labelColumn, 42).column(amountColumn, 20);
    // The year of the era the fiscal year began in; the era's name is not written, so none is printed
    // that could be the wrong one for a year before 2019's change of era.
    s.merge(0, numberColumn, amountColumn, "", title)
        .formula(0, numberColumn,
                 ("=IF(" + cellOf(1) + "=\"\",\"\"," + cellOf(1) + "&\"年分　\")&\"所得税青色申告決算書（農業所得用）\"").c_str(),
                 title);
    // The owner's data, rows 1 to 13, each from its value cell; an empty value shows an empty box.
    const char* heads[] = {"年分", "氏名", "フリガナ", "住所", "業種名", "農園名（屋号）", "電話番号", "依頼税理士等　氏名",
                           "依頼税理士等　住所", "依頼税理士等　電話番号"};
    for (int row = 1; row <= 10; ++row)
        s.text(row, labelColumn, heads[row - 1], label)
            .formula(row, amountColumn, ("=" + cellOf(row) + "&\"\"").c_str(), value);
    // Creation date "ggeemmdd" in row 11, its era name in row 14; the period's mmdd in rows 12 and 13.
    s.text(11, labelColumn, "作成日", label)
        .formula(11, amountColumn,
                 ("=IF(" + cellOf(11) + "=\"\",\"\"," + cellOf(14) + "&MID(" + cellOf(11) + ",3,2)&\"年\"&MID(" +
                  cellOf(11) + ",5,2)&\"月\"&MID(" + cellOf(11) + ",7,2)&\"日\")")
                     .c_str(),
                 value);
    s.text(12, labelColumn, "損益計算書の期間", label)
        .formula(12, amountColumn,
                 ("=\"自\"&MID(" + cellOf(12) + ",1,2)&\"月\"&MID(" + cellOf(12) + ",3,2)&\"日 至\"&MID(" + cellOf(13) +
                  ",1,2)&\"月\"&MID(" + cellOf(13) + ",3,2)&\"日\"")
                     .c_str(),
                 value);
    s.text(14, labelColumn, "損益計算書　科目", heading).text(14, amountColumn, "金額（円）", heading);

    const auto account = [](int row) { return "=" + cellOf(row); };
    const auto credit = [](int row) { return "=-" + cellOf(row); }; // booked on the credit side
    const IncomeLine lines[] = {
        {15, "①", account(15)},
        {16, "②", account(16)},
        {17, "③", account(17)},
        {18, "④", "=" + shownOf(15) + "+" + shownOf(16) + "+" + shownOf(17), true},
        {19, "⑤", account(19)},
        {20, "⑥", credit(20)},
        {21, "⑦", "=" + shownOf(18) + "-" + shownOf(19) + "+" + shownOf(20), true},
        {22, "⑧", account(22)},  {23, "⑨", account(23)},  {24, "⑩", account(24)},  {25, "⑪", account(25)},
        {26, "⑫", account(26)},  {27, "⑬", account(27)},  {28, "⑭", account(28)},  {29, "⑮", account(29)},
        {30, "⑯", account(30)},  {31, "⑰", account(31)},  {32, "⑱", account(32)},  {33, "⑲", account(33)},
        {34, "⑳", account(34)},  {35, "㉑", account(35)},  {36, "㉒", account(36)},  {37, "㉓", account(37)},
        {38, "㉔", account(38)},  {39, "㉕", account(39)},  {40, "㉖", account(40)},  {41, "㉗", account(41)},
        {42, "㉘", "=" + sum(amountColumn, 22, 41), true},
        {43, "㉙", account(43)},
        {44, "㉚", credit(44)},
        {45, "㉛", credit(45)},
        {46, "㉜", "=" + shownOf(42) + "+" + shownOf(43) + "-" + shownOf(44) + "-" + shownOf(45), true},
        {47, "㉝", "=" + shownOf(21) + "-" + shownOf(46), true},
        {48, "㉞", account(48)},
        {49, "㉟", "=" + shownOf(47) + "-" + shownOf(48), true},
        {50, "㊱", "=MIN(" + std::to_string(blueReturnDeduction) + ",MAX(0," + shownOf(49) + "))", true},
        {51, "㊲", "=" + shownOf(49) + "-" + shownOf(50), true},
    };
    for (const IncomeLine& line : lines) {
        const StatementLine* declared = findLine(profitAndLoss, line.row, incomeColumn);
        if (!declared) continue;
        s.text(line.row, numberColumn, line.number, centre)
            .text(line.row, labelColumn, declared->label, line.total ? labelBold : label)
            .formula(line.row, amountColumn, line.shown.c_str(), line.total ? total : amount);
    }
    s.text(53, labelColumn, "※⑥㉚㉛は貸方に記帳した金額を正の数で表示しています", plain);
}

// Page 2: the breakdown of the income and of the wages, to be completed by hand.
void declareBreakdown(TemplateBook& book) {
    Sheet s = book.sheet("農業所得用②");
    s.a4(false).onePage().margins(0.5, 0.4, 0.5, 0.5).columns(0, 20, 4.2);
    s.merge(0, 0, 20, "収入金額の内訳・経費の内訳（農業所得用）", title)
        .merge(1, 9, 11, "", centre)
        .text(1, 12, "", centre)
        .merge(1, 13, 14, "年分", centre)
        .merge(4, 11, 14, "フリガナ", label)
        .merge(4, 15, 20, "", value)
        .merge(5, 11, 14, "氏名", label)
        .merge(5, 15, 20, "", value);

    const auto table = [&s](int row, const char* caption, const char* const* heads, int count, int blankRows) {
        s.merge(row, 0, 20, caption, labelBold);
        const int width = 21 / count;
        for (int i = 0; i < count; ++i) {
            const int last = i == count - 1 ? 20 : (i + 1) * width - 1;
            s.merge(row + 1, i * width, last, heads[i], heading);
            for (int r = 0; r < blankRows; ++r) s.merge(row + 2 + r, i * width, last, "", label);
        }
        return row + 2 + blankRows + 1;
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
    const char* wages[] = {"氏名", "年齢", "従事月数", "給料賃金", "賞与", "合計", "源泉徴収税額"};
    row = table(row + 1, "雇人費の内訳", wages, 7, 4);
    const char* family[] = {"氏名", "続柄", "年齢", "従事月数", "給料賃金", "賞与", "合計"};
    table(row, "専従者給与の内訳", family, 7, 3);
}

// Page 3: the depreciation and the rearing costs, to be completed by hand.
void declareDepreciation(TemplateBook& book) {
    Sheet s = book.sheet("農業所得用③");
    s.a4(true).onePage().margins(0.4, 0.4, 0.5, 0.5).column(0, 22).columns(1, 13, 9.5);
    s.merge(0, 0, 13, "減価償却費の計算（農業所得用）", title);
    const char* heads[] = {"減価償却資産の名称等", "面積又は数量", "取得年月", "取得価額", "償却の基礎になる金額",
                           "償却方法", "耐用年数", "償却率", "本年中の償却期間", "本年分の普通償却費",
                           "特別償却費", "本年分の償却費合計", "事業専用割合", "本年分の必要経費算入額"};
    s.row(2, 45);
    for (int c = 0; c <= 13; ++c) s.text(2, c, heads[c], heading);
    constexpr int firstRow = 3, lastRow = 14;
    for (int r = firstRow; r <= lastRow; ++r) s.blank(r, 0, 13, amount);
    s.text(lastRow + 1, 0, "計", labelBold).blank(lastRow + 1, 1, 13, total);
    for (const int c : {3, 9, 10, 11, 13})
        s.formula(lastRow + 1, c, ("=" + sum(c, firstRow, lastRow)).c_str(), total);

    s.merge(18, 0, 13, "果樹・牛馬等の育成費用の計算", labelBold);
    const char* rearing[] = {"果樹・牛馬等の名称", "植栽・取得年月", "育成期間", "種苗費", "肥料費", "農薬費",
                             "その他", "計", "雑収入等", "差引育成費用", "前年までの累積額", "累積額"};
    s.row(19, 30);
    for (int c = 0; c < 12; ++c) s.text(19, c, rearing[c], heading);
    for (int r = 20; r <= 24; ++r) s.blank(r, 0, 11, amount);
}

// Page 4: assets on the left, liabilities and capital on the right; each side's opening and closing
// values in the engine's blocks, merged across their five columns so the printed amounts have room.
void declareBalance(TemplateBook& book) {
    Sheet s = book.sheet("農業所得用④");
    constexpr int liabilityLabel = liabilityColumn - 1;
    constexpr int assetClosing = assetColumn + closingOffset, liabilityClosing = liabilityColumn + closingOffset;
    constexpr int lastColumn = liabilityClosing + closingOffset - 1;
    constexpr int totalRow = 41; // below both blocks
    s.a4(true).onePage().margins(0.4, 0.4, 0.5, 0.5).column(0, 1).columns(1, assetColumn - 1, 2.6).columns(assetColumn, liabilityLabel - 1, 3.2)
        .column(liabilityLabel, 26).columns(liabilityColumn, lastColumn, 3.2);
    s.merge(1, 1, lastColumn, "貸借対照表（資産負債調）", title);
    // Row 4: the creation date, era year, month and day in (26, 4), (28, 4), (30, 4).
    s.merge(4, 23, 25, "令和", centre); // the creation date is today
    s.text(4, 27, "年", centre).text(4, 29, "月", centre).merge(4, 31, lastColumn, "日現在", centre);
    s.merge(5, 1, assetClosing + closingOffset - 1, "資産の部", heading).merge(5, liabilityLabel, lastColumn, "負債・資本の部", heading);
    // Row 6: the period heads, month and day of each side's opening and closing column.
    s.merge(6, 1, assetColumn - 1, "科目", heading).text(6, liabilityLabel, "科目", heading);
    for (const int opening : {assetColumn, liabilityColumn}) {
        s.text(6, opening + 1, "月", centre).text(6, opening + 3, "日", centre).text(6, opening + 4, "期首", centre);
        s.text(6, opening + closingOffset + 1, "月", centre)
            .text(6, opening + closingOffset + 3, "日", centre)
            .text(6, opening + closingOffset + 4, "期末", centre);
    }
    s.merge(7, 1, assetColumn - 1, "", heading).merge(7, assetColumn, assetClosing - 1, "金額（円）", heading)
        .merge(7, assetClosing, assetClosing + closingOffset - 1, "金額（円）", heading).text(7, liabilityLabel, "", heading)
        .merge(7, liabilityColumn, liabilityClosing - 1, "金額（円）", heading)
        .merge(7, liabilityClosing, lastColumn, "金額（円）", heading);

    // Every row of both blocks as an amount box; the labelled lines name their accounts.
    const auto side = [&s](int labelFirst, int labelLast, int opening, int lastRow) {
        for (int row = 9; row <= lastRow; ++row) {
            const StatementLine* line = findLine(balanceSheet, row, opening);
            const char* text = line ? line->label : "";
            if (labelFirst == labelLast)
                s.text(row, labelFirst, text, label);
            else
                s.merge(row, labelFirst, labelLast, text, label);
            s.merge(row, opening, opening + closingOffset - 1, "", amount);
            s.merge(row, opening + closingOffset, opening + 2 * closingOffset - 1, "", amount);
        }
    };
    side(1, assetColumn - 1, assetColumn, assetBlockLastRow);
    side(liabilityLabel, liabilityLabel, liabilityColumn, liabilityBlockLastRow);

    // The income of the year closes the balance: the closing assets less the closing liabilities
    // and capital. It agrees with the profit and loss page whenever the book balances.
    const std::string income = "=" + ref(assetClosing, totalRow) + "-" +
                               sum(liabilityClosing, liabilityBlockFirstRow, liabilityBlockLastRow);
    s.text(liabilityBlockLastRow + 1, liabilityLabel, "青色申告特別控除前の所得金額", labelBold)
        .merge(liabilityBlockLastRow + 1, liabilityColumn, liabilityClosing - 1, "", total)
        .merge(liabilityBlockLastRow + 1, liabilityClosing, lastColumn, "", total)
        .formula(liabilityBlockLastRow + 1, liabilityClosing, income.c_str(), total);
    s.text(liabilityBlockLastRow + 2, liabilityLabel, "", label)
        .merge(liabilityBlockLastRow + 2, liabilityColumn, liabilityClosing - 1, "", amount)
        .merge(liabilityBlockLastRow + 2, liabilityClosing, lastColumn, "", amount);
    s.merge(totalRow, 1, assetColumn - 1, "合計", labelBold).text(totalRow, liabilityLabel, "合計", labelBold);
    for (const int c : {assetColumn, assetClosing, liabilityColumn, liabilityClosing})
        s.merge(totalRow, c, c + closingOffset - 1, "", total)
            .formula(totalRow, c, ("=" + sum(c, 9, totalRow - 1)).c_str(), total);
}

// The calculation sheet of the final return: the farm income carried over by hand.
void declareCalculation(TemplateBook& book) {
    Sheet s = book.sheet("確定申告書Ｂ");
    s.a4(false).column(0, 6).column(1, 40).column(2, 20);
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
