/*
 * Declares the voucher history list over CKAIA, the history table of AKAIA, with the same calling
 * protocol as the inquiry list. Four history columns (log kind, workstation id, date, time) come
 * ahead of the voucher columns, and the order groups each voucher's writes by their time stamp.
 */
#include "journal/AI1012FRM.h"

#include "journal/AI1010CM.h"
#include "journal/VoucherLists.h"

namespace zepu::journal {

using namespace zepu::screens;

ListDeclaration AI1012FRM::declaration() {
    ListDeclaration d;
    d.formName = QStringLiteral("AI1012FRM");
    d.caption = QStringLiteral("会計データ履歴照会");
    d.clientSize = QSize(1492, 593);
    // Log kinds are shown through name-table column AIJ03 with the LogKind colouring; the
    // workstation id is matched with Like, date and time by equality in their display formats.
    d.columns = {
        nameColumn(listColumn(QStringLiteral("ログ区分"), QStringLiteral("CKLGKB"), 60, QStringLiteral("S02")), 51,
                   QStringLiteral("AIJ03"), GridColouring::LogKind),
        listColumn(QStringLiteral("入力者"), QStringLiteral("CKWSID"), 120, QStringLiteral("K05"), MatchKind::Like),
        listColumn(QStringLiteral("日付"), QStringLiteral("CKDATE"), 100, QStringLiteral("S08"), MatchKind::Equal, 0,
                   GridDisplay::Date),
        listColumn(QStringLiteral("時間"), QStringLiteral("CKTIME"), 80, QStringLiteral("S06"), MatchKind::Equal, 0,
                   GridDisplay::Time),
    };
    d.columns << voucherColumns(QStringLiteral("CK"));
    // The history columns are appended after the voucher select list; the join uses CKZRC, and the
    // LEFT JOIN keeps rows without an AZEIA match.
    d.select = QStringLiteral("SELECT ") + voucherSelectList(QStringLiteral("CK")) +
               QStringLiteral(",CKLGKB,CKWSID,CKDATE,CKTIME FROM CKAIA M00 LEFT JOIN AZEIA M01 ON M01.AHZRC=CKZRC");
    d.keyCondition = QStringLiteral("CKNEN<>0");
    // The writes of one voucher together, in the order they happened; of one change the rows before
    // (21) ahead of the rows after (22).
    d.order = QStringLiteral("ORDER BY CKNEN,CKTAN,CKTNO,CKDATE,CKTIME,CKLGKB,CKRKB,CKGYO,CKWSID");
    // The inquiry list's 取引NO at column 2 moves four places behind the history columns: 2 + 4 = 6.
    d.startColumn = 6; // 取引NO
    // Passes true where the inquiry list passes false.
    useVoucherKey(d, QStringLiteral("CK"), true);
    return d;
}

AI1012FRM::AI1012FRM(QWidget* owner) : ListDialog(declaration(), owner) {}

// The block is filled exactly as for the inquiry list.
bool showAI1012FRM(QWidget* owner, int year, int unit, int voucher) {
    return showList<AI1012FRM>(owner, [=] {
        AI1010CM.year = year;
        AI1010CM.unit = unit;
        AI1010CM.voucher = voucher;
    });
}

} // namespace zepu::journal
