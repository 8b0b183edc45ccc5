/*
 * Declares the inquiry list of the accounting units for ListDialog and ties it to AX1010CM_iTAN:
 * clearBlock zeroes it, locateValues reads it to find the current row, and returnRow writes the
 * clicked row's AATAN into it. showAX1011FRM keeps the caller's unit across the list's creation.
 */
#include "masters/AX1011FRM.h"

#include "masters/AX1010CM.h"
#include "screens/GridSnapshot.h"

namespace zepu::masters {

using namespace zepu::screens;

ListDeclaration AX1011FRM::declaration() {
    ListDeclaration d;
    d.formName = QStringLiteral("AX1011FRM");
    d.caption = QStringLiteral("会計単位マスター情報照会");
    d.clientSize = QSize(784, 593);
    d.columns = {listColumn(QStringLiteral("会計単位"), QStringLiteral("AATAN"), 80, QStringLiteral("S02"),
                            MatchKind::Equal, 1, GridDisplay::Code),
                 listColumn(QStringLiteral("会計単位名"), QStringLiteral("AATNM"), 300, QStringLiteral("K30"),
                            MatchKind::Like),
                 listColumn(QStringLiteral("分類コード"), QStringLiteral("AABRC"), 80, QStringLiteral("S04"),
                            MatchKind::Equal, 0, GridDisplay::Code)};
    d.select = QStringLiteral("SELECT AATAN,AAJTC,AATNM,AABRC FROM AKTNA M00");
    // Rows with unit 0 never reach the list.
    d.keyCondition = QStringLiteral("AATAN<>0");
    d.order = QStringLiteral("ORDER BY AATAN");
    d.startColumn = 1; // 会計単位名
    d.clearBlock = [] { AX1010CM_iTAN = 0; };
    d.locateFields = {QStringLiteral("AATAN")};
    d.locateValues = [] { return QVariantList{AX1010CM_iTAN}; };
    d.returnRow = [](const GridSnapshot& s, int row) {
        AX1010CM_iTAN = static_cast<int>(s.integer(row, QStringLiteral("AATAN")));
    };
    d.subject = QStringLiteral("会計単位マスター");
    return d;
}

AX1011FRM::AX1011FRM(QWidget* owner) : ListDialog(declaration(), owner) {}

bool showAX1011FRM(QWidget* owner) {
    // Read before the list is built, since creation empties AX1010CM_iTAN; unit 3 is saved here
    // and the lambda puts it back before the list shows.
    const int unit = AX1010CM_iTAN;
    return showList<AX1011FRM>(owner, [unit] { AX1010CM_iTAN = unit; });
}

} // namespace zepu::masters
