#include "journal/VoucherLists.h"

#include "journal/AI1010CM.h"
#include "screens/GridSnapshot.h"

namespace zepu::journal {

using namespace zepu::screens;

GridColumns voucherColumns(const QString& p) {
    const auto f = [&p](const char* suffix) { return p + QLatin1String(suffix); };
    constexpr auto Like = MatchKind::Like;
    constexpr auto Eq = MatchKind::Equal;
    constexpr auto Code = GridDisplay::Code;
    constexpr auto Amount = GridDisplay::Amount;
    constexpr auto Date = GridDisplay::Date;

    GridColumn subAccount = listColumn(QStringLiteral("補助"), f("HKC"), 50, QStringLiteral("S03"), Eq, 2, Code);
    subAccount.f1Field = &AD1010CMBlock::subAccount;
    GridColumn taxName = listColumn(QStringLiteral("税率"), f("ZRCNM"), 50, QStringLiteral("K02"), Eq, 0,
                                    GridDisplay::StoredCentred);
    taxName.conditionColumn = QStringLiteral("M01.AHZRN");

    GridColumns c = {
        listColumn(QStringLiteral("年度"), f("NEN"), 50, QStringLiteral("S04"), Eq, 0, Code),
        listColumn(QStringLiteral("会計単位"), f("TAN"), 70, QStringLiteral("S02"), Eq, 1, Code),
        listColumn(QStringLiteral("取引NO"), f("TNO"), 80, QStringLiteral("S06"), Eq, 11, Code),
        listColumn(QStringLiteral("摘要"), f("TKY"), 200, QStringLiteral("K25"), Like),
        nameColumn(listColumn(QStringLiteral("区分"), f("RKB"), 50, QStringLiteral("S01")), 52, QStringLiteral("AIJ02"),
                   GridColouring::RecordKind),
        listColumn(QStringLiteral("行NO"), f("GYO"), 50, QStringLiteral("S03"), Eq, 0, Code),
        listColumn(QStringLiteral("取引日"), f("YMD"), 100, QStringLiteral("S08"), Eq, 0, Date),
        listColumn(QStringLiteral("科目"), f("KMC"), 50, QStringLiteral("S04"), Eq, 2, Code),
        subAccount,
        listColumn(QStringLiteral("科目名"), f("KMN"), 100, QStringLiteral("K15"), Like),
        listColumn(QStringLiteral("補助科目名"), f("HKN"), 100, QStringLiteral("K15"), Like),
        listColumn(QStringLiteral("金額"), f("KIN"), 85, QStringLiteral("S08"), Eq, 0, Amount),
        listColumn(QStringLiteral("税"), f("ZRC"), 40, QStringLiteral("S01"), Eq, 8, Code),
        taxName,
        listColumn(QStringLiteral("摘要ｺｰﾄﾞ"), f("TKC"), 80, QStringLiteral("S05"), Eq, 4, Code),
        listColumn(QStringLiteral("メモ"), f("MEM"), 80, QStringLiteral("K25"), Like),
    };
    for (int i = 1; i <= 5; ++i)
        c << listColumn(QStringLiteral("FG") + QString::number(i), p + QStringLiteral("FG") + QString::number(i), 45,
                        QStringLiteral("S01"), Eq, 0, Code);
    c << listColumn(QStringLiteral("数量"), f("SUR"), 60, QStringLiteral("S05"), Eq, 0, Amount)
      << listColumn(QStringLiteral("単価"), f("TNK"), 60, QStringLiteral("S05"), Eq, 0, Amount)
      << listColumn(QStringLiteral("計上率"), f("RT1"), 60, QStringLiteral("S03"), Eq, 0, Code)
      << listColumn(QStringLiteral("計上基"), f("RMK"), 85, QStringLiteral("S08"), Eq, 0, Amount)
      << listColumn(QStringLiteral("入力日"), f("DT1"), 100, QStringLiteral("S08"), Eq, 0, Date)
      << listColumn(QStringLiteral("修正日"), f("DT2"), 100, QStringLiteral("S08"), Eq, 0, Date);
    return c;
}

QString voucherSelectList(const QString& p) {
    QStringList fields;
    for (const char* s : {"NEN", "TAN", "TNO", "RKB", "GYO", "JTC", "YMD", "KMC", "HKC", "KMN", "HKN", "KIN", "ZRC"})
        fields << p + QLatin1String(s);
    fields << QStringLiteral("M01.AHZRN AS ") + p + QStringLiteral("ZRCNM");
    for (const char* s : {"TKC", "TKY", "MEM", "FG1", "FG2", "FG3", "FG4", "FG5", "SUR", "TNK", "RT1", "RMK", "DT1", "DT2"})
        fields << p + QLatin1String(s);
    return fields.join(QLatin1Char(','));
}

void useVoucherKey(ListDeclaration& d, const QString& p, bool presetNumber) {
    d.clearBlock = [] { AI1010CM.year = AI1010CM.unit = AI1010CM.voucher = AI1010CM.recordKind = AI1010CM.line = 0; };
    d.preset = [presetNumber] {
        if (AI1010CM.year == 0 || AI1010CM.unit == 0) return QList<ConditionPreset>{};
        return QList<ConditionPreset>{
            {0, QStringLiteral("年度"), QString::number(AI1010CM.year)},
            {1, QStringLiteral("会計単位"), QString::number(AI1010CM.unit)},
            {2, QStringLiteral("取引NO"), presetNumber ? QString::number(AI1010CM.voucher) : QString()}};
    };
    d.locateFields = {p + QStringLiteral("NEN"), p + QStringLiteral("TAN"), p + QStringLiteral("TNO")};
    d.locateValues = [] { return QVariantList{AI1010CM.year, AI1010CM.unit, AI1010CM.voucher}; };
    d.returnRow = [p](const GridSnapshot& s, int row) {
        const auto field = [&](const char* suffix) {
            return static_cast<int>(s.integer(row, p + QLatin1String(suffix)));
        };
        AI1010CM.year = field("NEN");
        AI1010CM.unit = field("TAN");
        AI1010CM.voucher = field("TNO");
        AI1010CM.recordKind = field("RKB");
        AI1010CM.line = field("GYO");
    };
    d.subject = QStringLiteral("会計データ");
}

} // namespace zepu::journal
