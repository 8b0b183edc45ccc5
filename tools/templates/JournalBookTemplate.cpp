// AP1010XL: the journal book. Rows 1-4 are the heading block (title, year in A2, accounting unit in
// G2, captions with the tax headings J3 and AB4), row 5 the detail row every line is copied from.
// Columns A to J are printed as a journal; K to AB hold the line's fields one per cell, hidden.
#include "Templates.h"

namespace zepu::templates {

void declareJournalBook(TemplateBook& book) {
    using namespace bookFormats;

    book.sheet("AP1010SHT")
        .a4(true)
        .margins(0.4, 0.4, 0.5, 0.5)
        .column(0, 13).column(1, 30).column(2, 7).column(3, 18).column(4, 13).column(5, 7).column(6, 18)
        .column(7, 13).column(8, 18).column(9, 6)
        .columns(10, 27, 10, true)
        .row(0, 26).merge(0, 0, 9, "仕　訳　帳", title)
        .row(1, 18).blank(1, 0, 0, head).merge(1, 6, 9, "", head)
        .row(2, 18)
        .text(2, 0, "取引NO", caption).text(2, 1, "摘　要", caption).merge(2, 2, 4, "借　方", caption)
        .merge(2, 5, 7, "貸　方", caption).text(2, 8, "メ　モ", caption).text(2, 9, "税", caption)
        .row(3, 18)
        .text(3, 0, "日　付", caption).blank(3, 1, 1, caption).text(3, 2, "科目", caption)
        .text(3, 3, "科目名", caption).text(3, 4, "金額", caption).text(3, 5, "科目", caption)
        .text(3, 6, "科目名", caption).text(3, 7, "金額", caption).blank(3, 8, 9, caption)
        .text(3, 10, "年度", data).text(3, 11, "会計単位", data).text(3, 12, "会計単位名", data)
        .text(3, 13, "取引NO", data).text(3, 14, "取引日", data).text(3, 15, "摘要コード", data)
        .text(3, 16, "摘要", data).text(3, 17, "借方科目", data).text(3, 18, "借方補助", data)
        .text(3, 19, "借方科目名", data).text(3, 20, "借方補助名", data).text(3, 21, "貸方科目", data)
        .text(3, 22, "貸方補助", data).text(3, 23, "貸方科目名", data).text(3, 24, "貸方補助名", data)
        .text(3, 25, "金額", data).text(3, 26, "メモ", data).text(3, 27, "税区分", data)
        .row(4, 28)
        .blank(4, 0, 0, code).blank(4, 1, 1, text).blank(4, 2, 2, code).blank(4, 3, 3, text).blank(4, 4, 4, amount)
        .blank(4, 5, 5, code).blank(4, 6, 6, text).blank(4, 7, 7, amount).blank(4, 8, 8, text).blank(4, 9, 9, code)
        .blank(4, 10, 27, data);
}

} // namespace zepu::templates
