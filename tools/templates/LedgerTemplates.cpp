// AP2010XL (the cash book) and AP3010XL (the general ledger). Rows 1-4 are the heading block (title,
// year in A2, accounting unit in F2 or E2, captions); below them the pattern rows every detail row
// is copied from: the cash book's line row (row 5), the ledger's account header row (row 5) and its
// line row (row 6). The printed columns come first; the columns after them hold the line's fields
// one per cell, hidden.
#include "Templates.h"

namespace zepu::templates {

using namespace bookFormats;

void declareCashBook(TemplateBook& book) {
    book.sheet("AP2010SHT")
        .a4(false)
        .margins(0.4, 0.4, 0.5, 0.5)
        .column(0, 10).column(1, 26).column(2, 16).column(3, 7).column(4, 16).column(5, 12).column(6, 12)
        .column(7, 13)
        .columns(8, 22, 10, true)
        .row(0, 26).merge(0, 0, 7, "現　金　出　納　帳", title)
        .row(1, 18).blank(1, 0, 0, head).merge(1, 5, 7, "", head)
        .row(2, 18)
        .text(2, 0, "日　付", caption).text(2, 1, "摘　要", caption).text(2, 2, "メ　モ", caption)
        .merge(2, 3, 4, "相手科目", caption).text(2, 5, "入　金", caption).text(2, 6, "出　金", caption)
        .text(2, 7, "残　高", caption)
        .row(3, 4)
        .text(3, 8, "年度", data).text(3, 9, "会計単位", data).text(3, 10, "会計単位名", data)
        .text(3, 11, "取引日", data).text(3, 12, "取引NO", data).text(3, 13, "摘要コード", data)
        .text(3, 14, "摘要", data).text(3, 15, "メモ", data).text(3, 16, "相手科目", data)
        .text(3, 17, "相手補助", data).text(3, 18, "相手科目名", data).text(3, 19, "相手補助名", data)
        .text(3, 20, "入金", data).text(3, 21, "出金", data).text(3, 22, "残高", data)
        .row(4, 28)
        .blank(4, 0, 0, code).blank(4, 1, 2, text).blank(4, 3, 3, code).blank(4, 4, 4, text)
        .blank(4, 5, 7, amount).blank(4, 8, 22, data);
}

void declareGeneralLedger(TemplateBook& book) {
    const Format accountHead{.bold = true, .box = true, .fill = 0xF2F2F2};
    book.sheet("AP3010SHT")
        .a4(false)
        .margins(0.4, 0.4, 0.5, 0.5)
        .column(0, 10).column(1, 28).column(2, 7).column(3, 18).column(4, 12).column(5, 12).column(6, 13)
        .columns(7, 25, 10, true)
        .row(0, 26).merge(0, 0, 6, "総　勘　定　元　帳", title)
        .row(1, 18).blank(1, 0, 0, head).merge(1, 4, 6, "", head)
        .row(2, 18)
        .text(2, 0, "日　付", caption).text(2, 1, "摘　要", caption).merge(2, 2, 3, "相手科目", caption)
        .text(2, 4, "借　方", caption).text(2, 5, "貸　方", caption).text(2, 6, "残　高", caption)
        .row(3, 4)
        .text(3, 7, "年度", data).text(3, 8, "会計単位", data).text(3, 9, "会計単位名", data)
        .text(3, 10, "科目", data).text(3, 11, "補助", data).text(3, 12, "科目名", data)
        .text(3, 13, "補助名", data).text(3, 14, "科目区分", data).text(3, 15, "取引日", data)
        .text(3, 16, "取引NO", data).text(3, 17, "摘要コード", data).text(3, 18, "摘要", data)
        .text(3, 19, "相手科目", data).text(3, 20, "相手補助", data).text(3, 21, "相手科目名", data)
        .text(3, 22, "相手補助名", data).text(3, 23, "借方", data).text(3, 24, "貸方", data)
        .text(3, 25, "残高", data)
        .row(4, 20)
        .merge(4, 0, 3, "", accountHead).merge(4, 4, 6, "", accountHead).blank(4, 7, 25, data)
        .row(5, 28)
        .blank(5, 0, 0, code).blank(5, 1, 1, text).blank(5, 2, 2, code).blank(5, 3, 3, text)
        .blank(5, 4, 6, amount).blank(5, 7, 25, data);
}

} // namespace zepu::templates
