/*
 * Declares the accounting unit history list over CKTNA for ListDialog and ties it to AX1010CM_iTAN
 * as the inquiry list does. Log kind, user, date and time columns come ahead of the unit's own
 * columns. The preset narrows the conditions to the unit in AX1010CM_iTAN when one is set.
 */
#include "masters/AX1012FRM.h"

#include "masters/AX1010CM.h"
#include "screens/GridSnapshot.h"

namespace zepu::masters {

using namespace zepu::screens;

ListDeclaration AX1012FRM::declaration() {
    ListDeclaration d;
    d.formName = QStringLiteral("AX1012FRM");
    d.caption = QStringLiteral("会計単位履歴照会");
    d.clientSize = QSize(1077, 593);
    d.columns = {
        nameColumn(listColumn(QStringLiteral("ログ区分"), QStringLiteral("CALGKB"), 60, QStringLiteral("S02")), 51,
                   QStringLiteral("AIJ03"), GridColouring::LogKind),
        listColumn(QStringLiteral("入力者"), QStringLiteral("CAWSID"), 120, QStringLiteral("K05"), MatchKind::Like),
        listColumn(QStringLiteral("日付"), QStringLiteral("CADATE"), 100, QStringLiteral("S08"), MatchKind::Equal, 0,
                   GridDisplay::Date),
        listColumn(QStringLiteral("時間"), QStringLiteral("CATIME"), 80, QStringLiteral("S06"), MatchKind::Equal, 0,
                   GridDisplay::Time),
        listColumn(QStringLiteral("会計単位"), QStringLiteral("CATAN"), 80, QStringLiteral("S02"), MatchKind::Equal, 1,
                   GridDisplay::Code),
        listColumn(QStringLiteral("会計単位名"), QStringLiteral("CATNM"), 300, QStringLiteral("K30"), MatchKind::Like),
        listColumn(QStringLiteral("分類コード"), QStringLiteral("CABRC"), 80, QStringLiteral("S04"), MatchKind::Equal, 0,
                   GridDisplay::Code),
    };
    d.select = QStringLiteral("SELECT CATAN,CAJTC,CATNM,CABRC,CALGKB,CAWSID,CADATE,CATIME FROM CKTNA M00");
    d.keyCondition = QStringLiteral("CATAN<>0");
    // Within one unit, rows sort by date and then time, so the oldest write comes first; log kind
    // and user only order writes that share a date and time.
    d.order = QStringLiteral("ORDER BY CATAN,CADATE,CATIME,CALGKB,CAWSID");
    d.startColumn = 5; // 会計単位名
    d.clearBlock = [] { AX1010CM_iTAN = 0; };
    d.preset = [] {
        // Unit 0 presets nothing, so every unit's history shows; unit 7 puts "7" into condition
        // row 0 under 会計単位 and gives row 1 empty values.
        if (AX1010CM_iTAN == 0) return QList<ConditionPreset>{};
        return QList<ConditionPreset>{{0, QStringLiteral("会計単位"), QString::number(AX1010CM_iTAN)},
                                      {1, QString(), QString()}};
    };
    d.locateFields = {QStringLiteral("CATAN")};
    d.locateValues = [] { return QVariantList{AX1010CM_iTAN}; };
    d.returnRow = [](const GridSnapshot& s, int row) {
        // The history list reads CATAN, its own unit column, not the master's AATAN.
        AX1010CM_iTAN = static_cast<int>(s.integer(row, QStringLiteral("CATAN")));
    };
    d.subject = QStringLiteral("会計単位マスター");
    return d;
}

AX1012FRM::AX1012FRM(QWidget* owner) : ListDialog(declaration(), owner) {}

bool showAX1012FRM(QWidget* owner) {
    // Saved before creation empties AX1010CM_iTAN and put back by the lambda, as in showAX1011FRM.
    const int unit = AX1010CM_iTAN;
    return showList<AX1012FRM>(owner, [unit] { AX1010CM_iTAN = unit; });
}

} // namespace zepu::masters
