// AP4010XL (the trial balance) and AP5010XL (the income and expenditure trend). Rows 1-4 are the
// heading block (title, year in A2 and the accounting unit in D2 or L2, the column captions in row 4);
// row 5 is the heading pattern (class headings, the totals heading) and row 6 the detail pattern
// (details, subtotals, totals). The printed columns come first, then the row's fields one per cell,
// hidden. Heights count the statements' line units at 3.9 points: a heading 4, a row 6, so that one
// landscape page holds the heading block and 124 units (a heading and 20 rows) and no further row;
// the printed columns fit the page's width, so the page is not scaled down.
//
// Amounts are texts, and a text wider than its cell is cut on the left, minus sign first. A class of
// a hundred accounts at the 8-digit maximum already totals ten digits, so every amount column holds
// "-9,999,999,999" (14 characters) at its full size; anything wider, up to the 64-bit extreme,
// shrinks to the column instead of losing digits. The trial balance's four columns hold even the
// extreme at full size; the trend's fourteen fit the page only in a smaller font and narrower side
// margins.
#include "Templates.h"

#include <string>
#include <vector>

namespace zepu::templates {

using namespace bookFormats;

namespace {

constexpr double unit = 3.9;

const Format small{.size = 8, .align = Align::Center, .box = true, .wrap = true};
const Format smallText{.size = 8, .box = true, .wrap = true};
const Format classHead{.size = 9, .bold = true, .fill = 0xF2F2F2};

// The printed columns' widths (in characters), the amounts' font size and the side margins (inches).
struct Layout {
    double code;
    double name;
    double amount;
    double amountSize;
    double sideMargin;
};

// The sheet of a statement with `amounts` amount columns under `captions` (the code, the name and
// one per amount column); the unit cell starts at `unitColumn`.
void declareStatement(TemplateBook& book, const char* sheetName, const char* title, int unitColumn,
                      const std::vector<const char*>& captions, const Layout& layout) {
    const Format amount{.size = layout.amountSize, .align = Align::Right, .box = true, .shrink = true};
    const int amounts = static_cast<int>(captions.size()) - 2;
    const int last = amounts + 1;  // last printed column
    const int data = amounts + 2;  // first data column
    const int lastData = data + 8 + amounts;
    Sheet sheet = book.sheet(sheetName);
    sheet.a4(true)
        .margins(layout.sideMargin, layout.sideMargin, 0.25, 0.25)
        .column(0, layout.code).column(1, layout.name)
        .columns(2, last, layout.amount)
        .columns(data, lastData, 10, true)
        .row(0, 24).merge(0, 0, last, title, bookFormats::title)
        .row(1, 18).merge(1, 0, 1, "", head).merge(1, unitColumn, last, "", head)
        .row(2, 4)
        .row(3, 18);
    for (int c = 0; c <= last; ++c) sheet.text(3, c, captions[static_cast<std::size_t>(c)], caption);
    const std::vector<std::string> dataCaptions{"年度", "会計単位", "会計単位名", "科目区分", "区分名",
                                                "科目", "補助", "科目名", "補助名"};
    for (int i = 0; i < 9; ++i) sheet.text(3, data + i, dataCaptions[static_cast<std::size_t>(i)].c_str(), bookFormats::data);
    for (int i = 0; i < amounts; ++i) sheet.text(3, data + 9 + i, captions[static_cast<std::size_t>(2 + i)], bookFormats::data);
    sheet.row(4, 4 * unit).merge(4, 0, 1, "", classHead).blank(4, 2, last, classHead).blank(4, data, lastData, bookFormats::data);
    sheet.row(5, 6 * unit)
        .blank(5, 0, 0, small).blank(5, 1, 1, smallText).blank(5, 2, last, amount)
        .blank(5, data, lastData, bookFormats::data);
}

} // namespace

void declareTrialBalance(TemplateBook& book) {
    declareStatement(book, "AP4010SHT", "残　高　試　算　表", 3,
                     {"コード", "科　目", "期首残高", "借　方", "貸　方", "期末残高"},
                     {.code = 5, .name = 30, .amount = 18, .amountSize = 8, .sideMargin = 0.3});
}

void declareIncomeTrend(TemplateBook& book) {
    declareStatement(book, "AP5010SHT", "収　支　推　移　表", 11,
                     {"コード", "科　目", "期首残高", "1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月",
                      "10月", "11月", "12月", "期末残高"},
                     {.code = 4.5, .name = 11, .amount = 6.25, .amountSize = 6.5, .sideMargin = 0.2});
}

} // namespace zepu::templates
