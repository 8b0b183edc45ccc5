/*
 * Declares the voucher inquiry list over AKAIA and the voucher history list over CKAIA from one
 * column set and one select list, both built from a field prefix. useVoucherKey gives both lists
 * the same preset, locate and return fields. The show functions run the declaration through
 * ListDialog and turn the returned row into a VoucherKey. The return fields and the indices
 * showVoucherList reads must stay in the same order.
 */
#include "journal/VoucherLists.h"

#include "journal/LineListColumns.h"
#include "screens/ListDialog.h"

namespace zepu::journal {

using namespace zepu::screens;
using data::SearchMode;

namespace {

// The 27 voucher columns of the inquiry list over AKAIA ("AK") and, under their history names, of
// the history list over CKAIA ("CK").
GridColumns voucherColumns(const QString& p) {
    // Prefixes a stored-column suffix; f("KMC") with prefix "AK" gives "AKKMC".
    const auto f = [&p](const char* suffix) { return p + QLatin1String(suffix); };
    constexpr auto Like = MatchKind::Like;
    constexpr auto Eq = MatchKind::Equal;
    constexpr auto Code = GridDisplay::Code;
    constexpr auto Amount = GridDisplay::Amount;
    constexpr auto Date = GridDisplay::Date;

    const GridColumn subAccount = subAccountColumn(QStringLiteral("補助"), f("HKC"), 50);
    // The tax-name column searches on the joined AZEIA name M01.AHZRN, not on the alias the select
    // list gives it.
    const GridColumn taxName = taxNameColumn(p, 50);

    // Display order differs from the select list's stored order; the description (TKY), for
    // example, is fourth here but comes after the tax name in the select list.
    GridColumns c = {
        listColumn(QStringLiteral("年度"), f("NEN"), 50, QStringLiteral("S04"), Eq, SearchMode::None, Code),
        listColumn(QStringLiteral("会計単位"), f("TAN"), 70, QStringLiteral("S02"), Eq, SearchMode::Units,
                   Code),
        listColumn(QStringLiteral("取引NO"), f("TNO"), 80, QStringLiteral("S06"), Eq, SearchMode::Vouchers,
                   Code),
        listColumn(QStringLiteral("摘要"), f("TKY"), 200, QStringLiteral("K25"), Like),
        nameColumn(listColumn(QStringLiteral("区分"), f("RKB"), 50, QStringLiteral("S01")), 52,
                   QStringLiteral("AIJ02"), GridColouring::RecordKind),
        listColumn(QStringLiteral("行NO"), f("GYO"), 50, QStringLiteral("S03"), Eq, SearchMode::None, Code),
        listColumn(QStringLiteral("取引日"), f("YMD"), 100, QStringLiteral("S08"), Eq, SearchMode::None,
                   Date),
        listColumn(QStringLiteral("科目"), f("KMC"), 50, QStringLiteral("S04"), Eq, SearchMode::Accounts,
                   Code),
        subAccount,
        listColumn(QStringLiteral("科目名"), f("KMN"), 100, QStringLiteral("K15"), Like),
        listColumn(QStringLiteral("補助科目名"), f("HKN"), 100, QStringLiteral("K15"), Like),
        listColumn(QStringLiteral("金額"), f("KIN"), 85, QStringLiteral("S08"), Eq, SearchMode::None, Amount),
        listColumn(QStringLiteral("税"), f("ZRC"), 40, QStringLiteral("S01"), Eq, SearchMode::TaxCodes, Code),
        taxName,
        listColumn(QStringLiteral("摘要ｺｰﾄﾞ"), f("TKC"), 80, QStringLiteral("S05"), Eq,
                   SearchMode::Descriptions, Code),
        listColumn(QStringLiteral("メモ"), f("MEM"), 80, QStringLiteral("K25"), Like),
    };
    // FG1 to FG5 each get a one-digit code column, 45 wide.
    for (int i = 1; i <= 5; ++i)
        c << listColumn(QStringLiteral("FG") + QString::number(i),
                        p + QStringLiteral("FG") + QString::number(i), 45, QStringLiteral("S01"), Eq,
                        SearchMode::None, Code);
    c << listColumn(QStringLiteral("数量"), f("SUR"), 60, QStringLiteral("S05"), Eq, SearchMode::None, Amount)
      << listColumn(QStringLiteral("単価"), f("TNK"), 60, QStringLiteral("S05"), Eq, SearchMode::None, Amount)
      << listColumn(QStringLiteral("計上率"), f("RT1"), 60, QStringLiteral("S03"), Eq, SearchMode::None, Code)
      << listColumn(QStringLiteral("計上基"), f("RMK"), 85, QStringLiteral("S08"), Eq, SearchMode::None,
                    Amount)
      << listColumn(QStringLiteral("入力日"), f("DT1"), 100, QStringLiteral("S08"), Eq, SearchMode::None,
                    Date)
      << listColumn(QStringLiteral("修正日"), f("DT2"), 100, QStringLiteral("S08"), Eq, SearchMode::None,
                    Date);
    return c;
}

// The select list of those columns in stored order, the tax name joined as <prefix>ZRCNM.
QString voucherSelectList(const QString& p) {
    // The order of this list is the stored column order; the tax name is spliced in between ZRC
    // and TKC.
    QStringList fields;
    for (const char* s :
         {"NEN", "TAN", "TNO", "RKB", "GYO", "JTC", "YMD", "KMC", "HKC", "KMN", "HKN", "KIN", "ZRC"})
        fields << p + QLatin1String(s);
    // With prefix "AK" this adds "M01.AHZRN AS AKZRCNM", the name the tax-name column reads.
    fields << taxNameField(p);
    for (const char* s :
         {"TKC", "TKY", "MEM", "FG1", "FG2", "FG3", "FG4", "FG5", "SUR", "TNK", "RT1", "RMK", "DT1", "DT2"})
        fields << p + QLatin1String(s);
    return fields.join(QLatin1Char(','));
}

// The voucher key of both lists: with year and unit the rows start on them and on the voucher number
// (empty in the inquiry list, the number itself, 0 included, in the history list); the first search
// locates the voucher; a row click returns the row's key.
void useVoucherKey(ListDeclaration& d, const QString& p, const VoucherKey& start, bool presetNumber) {
    // The list is narrowed only when both year and unit are set; with either of them 0, no preset
    // is made, but the locate values below are still set from the start key.
    if (start.year != 0 && start.unit != 0) {
        d.preset = {{0, QStringLiteral("年度"), QString::number(start.year)},
                    {1, QStringLiteral("会計単位"), QString::number(start.unit)},
                    {2, QStringLiteral("取引NO"), presetNumber ? QString::number(start.voucher) : QString()}};
        d.searchStart.year = start.year;
        d.searchStart.unit = start.unit;
    }
    d.locateFields = {p + QStringLiteral("NEN"), p + QStringLiteral("TAN"), p + QStringLiteral("TNO")};
    d.locateValues = {start.year, start.unit, start.voucher};
    // These five fields come back as the row's values 0 to 4, which showVoucherList reads as year,
    // unit, voucher, record kind and line; reordering either side mixes up the key.
    for (const char* suffix : {"NEN", "TAN", "TNO", "RKB", "GYO"})
        d.returnFields << p + QLatin1String(suffix);
    d.subject = QStringLiteral("会計データ");
}

std::optional<VoucherKey> showVoucherList(ListDeclaration declaration, QWidget* owner) {
    const auto row = ListDialog::run(std::move(declaration), owner);
    // No row means the dialog closed without a pick.
    if (!row) return std::nullopt;
    return VoucherKey{row->value(0).toInt(), row->value(1).toInt(), row->value(2).toInt(),
                      row->value(3).toInt(), row->value(4).toInt()};
}

} // namespace

ListDeclaration voucherInquiryList(const VoucherKey& start) {
    ListDeclaration d;
    d.formName = QStringLiteral("AI1011FRM");
    d.caption = QStringLiteral("会計データ情報照会");
    d.clientSize = QSize(1492, 593);
    d.columns = voucherColumns(QStringLiteral("AK"));
    d.select = QStringLiteral("SELECT ") + voucherSelectList(QStringLiteral("AK")) +
               QStringLiteral(" FROM AKAIA M00 LEFT JOIN AZEIA M01 ON M01.AHZRC=AKZRC");
    d.keyCondition = QStringLiteral("AKNEN<>0");
    d.order = QStringLiteral("ORDER BY AKNEN,AKTAN,AKTNO,AKRKB,AKGYO");
    // This is an index into d.columns, where 取引NO is the third column.
    d.startColumn = 2; // 取引NO
    useVoucherKey(d, QStringLiteral("AK"), start, false);
    return d;
}

ListDeclaration voucherHistoryList(const VoucherKey& start) {
    ListDeclaration d;
    d.formName = QStringLiteral("AI1012FRM");
    d.caption = QStringLiteral("会計データ履歴照会");
    d.clientSize = QSize(1492, 593);
    // The history columns come first, so 取引NO moves from index 2 to 6; the start column below
    // counts on historyColumns adding four columns ahead of it.
    d.columns = historyColumns(QStringLiteral("CK")) + voucherColumns(QStringLiteral("CK"));
    d.select =
        QStringLiteral("SELECT ") + voucherSelectList(QStringLiteral("CK")) +
        QStringLiteral(",CKLGKB,CKWSID,CKDATE,CKTIME FROM CKAIA M00 LEFT JOIN AZEIA M01 ON M01.AHZRC=CKZRC");
    d.keyCondition = QStringLiteral("CKNEN<>0");
    // The writes of one voucher together, in the order they happened; of one change the rows before
    // (21) ahead of the rows after (22).
    d.order = QStringLiteral("ORDER BY CKNEN,CKTAN,CKTNO,CKDATE,CKTIME,CKLGKB,CKRKB,CKGYO,CKWSID");
    d.startColumn = 6; // 取引NO
    // Unlike the inquiry list, the history list is fixed to the start voucher number.
    useVoucherKey(d, QStringLiteral("CK"), start, true);
    return d;
}

std::optional<VoucherKey> showVoucherInquiry(QWidget* owner, const VoucherKey& start) {
    return showVoucherList(voucherInquiryList(start), owner);
}

std::optional<VoucherKey> showVoucherHistory(QWidget* owner, const VoucherKey& start) {
    return showVoucherList(voucherHistoryList(start), owner);
}

} // namespace zepu::journal
