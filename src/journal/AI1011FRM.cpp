/*
 * Declares the voucher inquiry list over AKAIA and its calling function. Each dialog builds its
 * declaration anew, and showList is given a lambda that fills AI1010CM's year, unit and voucher
 * number.
 */
#include "journal/AI1011FRM.h"

#include "journal/AI1010CM.h"
#include "journal/VoucherLists.h"

namespace zepu::journal {

using namespace zepu::screens;

ListDeclaration AI1011FRM::declaration() {
    ListDeclaration d;
    d.formName = QStringLiteral("AI1011FRM");
    d.caption = QStringLiteral("会計データ情報照会");
    d.clientSize = QSize(1492, 593);
    d.columns = voucherColumns(QStringLiteral("AK"));
    // The LEFT JOIN keeps vouchers whose AKZRC has no AZEIA row.
    d.select = QStringLiteral("SELECT ") + voucherSelectList(QStringLiteral("AK")) +
               QStringLiteral(" FROM AKAIA M00 LEFT JOIN AZEIA M01 ON M01.AHZRC=AKZRC");
    // Rows with year 0 are never listed.
    d.keyCondition = QStringLiteral("AKNEN<>0");
    d.order = QStringLiteral("ORDER BY AKNEN,AKTAN,AKTNO,AKRKB,AKGYO");
    d.startColumn = 2; // 取引NO
    useVoucherKey(d, QStringLiteral("AK"), false);
    return d;
}

AI1011FRM::AI1011FRM(QWidget* owner) : ListDialog(declaration(), owner) {}

bool showAI1011FRM(QWidget* owner, int year, int unit, int voucher) {
    // The lambda captures the three arguments by value and writes them into the shared block.
    return showList<AI1011FRM>(owner, [=] {
        AI1010CM.year = year;
        AI1010CM.unit = unit;
        AI1010CM.voucher = voucher;
    });
}

} // namespace zepu::journal
