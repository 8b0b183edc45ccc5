// AP6010XL: the blue-return statements. For now a stub: the five sheets by name, the cells the
// engine writes on page 1 and page 4 labelled, and every statement line at the row and column the
// aggregation settings name (BlueReturnLines.h).
#include "BlueReturnLines.h"
#include "Templates.h"

namespace zepu::templates {

void declareBlueReturn(TemplateBook& book) {
    const Format title{.size = 14, .bold = true};
    const Format label{.box = true};
    const Format amount{.align = Align::Right, .box = true, .numberFormat = "#,##0"};
    const Format heading{.bold = true, .align = Align::Center, .box = true, .fill = 0xD9D9D9};

    Sheet income = book.sheet("農業所得用①");
    income.a4(false).column(0, 36).column(1, 16).text(0, 0, "損益計算書（農業所得用）", title);
    // Column 1, rows 1 to 14: the year, the owner's and agent's data, the dates (filled by the engine).
    const char* heads[] = {"年分",   "氏名",   "フリガナ", "住所",     "業種名",   "農園名",   "電話番号",
                           "依頼氏名", "元号",   "依頼電話番号", "作成日", "期間（自）", "期間（至）", ""};
    for (int row = 1; row <= 14; ++row) income.text(row, 0, heads[row - 1], label);

    book.sheet("農業所得用②").a4(false).text(0, 0, "収入金額の内訳（農業所得用）", title);
    book.sheet("農業所得用③").a4(false).text(0, 0, "減価償却費の計算（農業所得用）", title);
    Sheet balance = book.sheet("農業所得用④");
    balance.a4(true)
        .column(0, 2)
        .columns(1, 11, 3)
        .columns(12, 22, 4)
        .columns(23, 33, 4)
        .text(0, 1, "貸借対照表（資産負債調）", title)
        .merge(7, 1, 11, "科目", heading)
        .merge(7, assetColumn, assetColumn + closingOffset - 1, "期首", heading)
        .merge(7, assetColumn + closingOffset, assetColumn + 2 * closingOffset - 2, "期末", heading)
        .merge(7, liabilityColumn, liabilityColumn + closingOffset - 1, "期首", heading)
        .merge(7, liabilityColumn + closingOffset, liabilityColumn + 2 * closingOffset - 2, "期末", heading);

    for (const StatementLine& line : blueReturnLines) {
        if (line.statement == profitAndLoss) {
            income.text(line.row, 0, line.label, label).number(line.row, line.column, 0, amount);
            continue;
        }
        // The liabilities' labels stand in the asset side's closing block's last free columns.
        const int labelColumn = line.column == assetColumn ? 1 : assetColumn + 2 * closingOffset - 1;
        balance.text(line.row, labelColumn, line.label, label)
            .number(line.row, line.column, 0, amount)
            .number(line.row, line.column + closingOffset, 0, amount);
    }

    book.sheet("確定申告書Ｂ").a4(false).text(0, 0, "確定申告書Ｂ（計算用）", title);
}

} // namespace zepu::templates
