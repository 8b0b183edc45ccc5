#include "journal/AI1011FRM.h"

#include "journal/AI1010CM.h"
#include "journal/VoucherListColumns.h"
#include "screens/GridSnapshot.h"

namespace zepu::journal {

using namespace zepu::screens;

ListDeclaration AI1011FRM::declaration() {
    ListDeclaration d;
    d.formName = QStringLiteral("AI1011FRM");
    d.caption = QStringLiteral("会計データ情報照会");
    d.clientSize = QSize(1492, 593);
    d.columns = voucherColumns(QStringLiteral("AK"));
    d.select = QStringLiteral("SELECT ") + voucherSelectList(QStringLiteral("AK")) +
               QStringLiteral(" FROM AKAIA M00 LEFT JOIN AZEIA M01 ON M01.AHZRC=AKZRC");
    d.keyCondition = QStringLiteral("AKNEN<>0");
    d.order = QStringLiteral("ORDER BY AKNEN,AKTAN,AKTNO,AKRKB,AKGYO");
    d.startColumn = 2; // 取引NO
    d.clearBlock = [] {
        AI1010CM.iNEN = AI1010CM.iTAN = AI1010CM.iTNO = AI1010CM.iRKB = AI1010CM.iGYO = 0;
    };
    d.preset = [] {
        if (AI1010CM.iNEN == 0 || AI1010CM.iTAN == 0) return QList<ConditionPreset>{};
        return QList<ConditionPreset>{{0, QStringLiteral("年度"), QString::number(AI1010CM.iNEN)},
                                      {1, QStringLiteral("会計単位"), QString::number(AI1010CM.iTAN)},
                                      {2, QStringLiteral("取引NO"), QString()}};
    };
    d.locateFields = {QStringLiteral("AKNEN"), QStringLiteral("AKTAN"), QStringLiteral("AKTNO")};
    d.locateValues = [] { return QVariantList{AI1010CM.iNEN, AI1010CM.iTAN, AI1010CM.iTNO}; };
    d.returnRow = [](const GridSnapshot& s, int row) {
        AI1010CM.iNEN = static_cast<int>(s.integer(row, QStringLiteral("AKNEN")));
        AI1010CM.iTAN = static_cast<int>(s.integer(row, QStringLiteral("AKTAN")));
        AI1010CM.iTNO = static_cast<int>(s.integer(row, QStringLiteral("AKTNO")));
        AI1010CM.iRKB = static_cast<int>(s.integer(row, QStringLiteral("AKRKB")));
        AI1010CM.iGYO = static_cast<int>(s.integer(row, QStringLiteral("AKGYO")));
    };
    d.subject = QStringLiteral("会計データ");
    return d;
}

AI1011FRM::AI1011FRM(QWidget* owner) : ListDialog(declaration(), owner) {}

bool showAI1011FRM(QWidget* owner, int year, int unit, int voucher) {
    AI1011FRM list(owner);
    AI1010CM.iNEN = year;
    AI1010CM.iTAN = unit;
    AI1010CM.iTNO = voucher;
    list.exec();
    return list.rowReturned();
}

} // namespace zepu::journal
