// SAMPLEXL: the sample the workbook layer is tested and measured on. Two sheets, as a report
// workbook has them: a book sheet whose detail row is copied down, and a fixed one-page sheet.
#include "Templates.h"

namespace zepu::templates {

void declareSample(TemplateBook& book) {
    const Format title{.size = 16, .bold = true, .align = Align::Center};
    const Format head{.size = 11};
    const Format caption{.bold = true, .align = Align::Center, .box = true, .fill = 0xD9D9D9};
    const Format text{.box = true};
    const Format code{.align = Align::Center, .box = true};
    const Format amount{.align = Align::Right, .box = true, .numberFormat = "#,##0"};
    const Format data{.numberFormat = "@"};

    // Rows 0-3 are the heading block, row 4 the detail row; columns I to AB carry hidden data.
    book.sheet("SAMPLESHT")
        .a4(false)
        .margins(0.4, 0.4, 0.6, 0.6)
        .footer("&C&P / &N")
        .column(0, 11).column(1, 8).column(2, 16).column(3, 12).column(4, 13).column(5, 13).column(6, 13)
        .column(7, 10)
        .columns(8, 27, 10, true)
        .row(0, 26).merge(0, 0, 7, "サンプル帳票", title)
        .row(1, 18).blank(1, 0, 0, head).blank(1, 4, 4, head)
        .row(2, 6)
        .row(3, 20)
        .text(3, 0, "日付", caption).text(3, 1, "伝票NO", caption).merge(3, 2, 3, "摘要", caption)
        .text(3, 4, "借方金額", caption).text(3, 5, "貸方金額", caption).text(3, 6, "差額", caption)
        .text(3, 7, "備考", caption)
        .row(4, 20)
        .blank(4, 0, 0, code).blank(4, 1, 1, code).merge(4, 2, 3, "", text)
        .blank(4, 4, 5, amount).formula(4, 6, "=E5-F5", amount).blank(4, 7, 7, text)
        .blank(4, 8, 27, data);

    book.sheet("SUMSHT")
        .a4(false)
        .column(0, 20).column(1, 16)
        .row(0, 26).text(0, 0, "集計表", title)
        .text(1, 0, "収入", text).number(1, 1, 0, amount)
        .text(2, 0, "支出", text).number(2, 1, 0, amount)
        .text(3, 0, "差引", text).formula(3, 1, "=B2-B3", amount)
        .text(4, 0, "備考", text).text(4, 1, "ひな形の値", text)
        .row(5, 36).text(5, 0, "", text).blank(5, 1, 1, text);
}

} // namespace zepu::templates
