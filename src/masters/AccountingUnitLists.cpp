/*
 * Builds the accounting unit inquiry list over AKTNA and the history list over CKTNA for
 * ListDialog, from one set of unit columns named by prefix, and shows them through
 * ListDialog::run. useUnit makes the given unit the located value and the unit column the only
 * returned field. showUnitList therefore reads the clicked unit as the row's first value.
 */
#include "masters/AccountingUnitLists.h"

#include "screens/ListDialog.h"

namespace zepu::masters {

using namespace zepu::screens;
using data::SearchMode;

namespace {

// The unit's code, name and classification code in the master ("AA") or its history ("CA").
GridColumns unitColumns(const QString& p) {
    // Only the unit column has a code search mode; the classification code has search mode None.
    return {listColumn(QStringLiteral("会計単位"), p + QStringLiteral("TAN"), 80, QStringLiteral("S02"),
                       MatchKind::Equal, SearchMode::Units, GridDisplay::Code),
            listColumn(QStringLiteral("会計単位名"), p + QStringLiteral("TNM"), 300, QStringLiteral("K30"),
                       MatchKind::Like),
            listColumn(QStringLiteral("分類コード"), p + QStringLiteral("BRC"), 80, QStringLiteral("S04"),
                       MatchKind::Equal, SearchMode::None, GridDisplay::Code)};
}

// What both lists take from the unit: the located row, and the unit a returned row gives.
void useUnit(ListDeclaration& d, const QString& field, int unit) {
    d.locateFields = {field};
    d.locateValues = {unit};
    d.returnFields = {field};
    d.subject = QStringLiteral("会計単位マスター");
}

std::optional<int> showUnitList(ListDeclaration declaration, QWidget* owner) {
    const auto row = ListDialog::run(std::move(declaration), owner);
    if (!row) return std::nullopt;
    return row->value(0).toInt();
}

} // namespace

ListDeclaration accountingUnitInquiryList(int unit) {
    ListDeclaration d;
    d.formName = QStringLiteral("AX1011FRM");
    d.caption = QStringLiteral("会計単位マスター情報照会");
    d.clientSize = QSize(784, 593);
    d.columns = unitColumns(QStringLiteral("AA"));
    d.select = QStringLiteral("SELECT AATAN,AAJTC,AATNM,AABRC FROM AKTNA M00");
    // Unit 0 rows are left out of the list.
    d.keyCondition = QStringLiteral("AATAN<>0");
    d.order = QStringLiteral("ORDER BY AATAN");
    d.startColumn = 1; // 会計単位名
    useUnit(d, QStringLiteral("AATAN"), unit);
    return d;
}

ListDeclaration accountingUnitHistoryList(int unit) {
    ListDeclaration d;
    d.formName = QStringLiteral("AX1012FRM");
    d.caption = QStringLiteral("会計単位履歴照会");
    d.clientSize = QSize(1077, 593);
    // History columns come first, ahead of the unit's code, name and classification code.
    d.columns = historyColumns(QStringLiteral("CA")) + unitColumns(QStringLiteral("CA"));
    d.select = QStringLiteral("SELECT CATAN,CAJTC,CATNM,CABRC,CALGKB,CAWSID,CADATE,CATIME FROM CKTNA M00");
    d.keyCondition = QStringLiteral("CATAN<>0");
    d.order = QStringLiteral("ORDER BY CATAN,CADATE,CATIME,CALGKB,CAWSID");
    d.startColumn = 5; // 会計単位名
    // Unit 0 sets neither preset nor search start, so every unit's history shows; unit 4 presets
    // condition row 0 to 会計単位 "4" with row 1 empty and sets the search start to 4.
    if (unit != 0) {
        d.preset = {{0, QStringLiteral("会計単位"), QString::number(unit)}, {1, QString(), QString()}};
        d.searchStart.unit = unit;
    }
    // useUnit runs last, so unit 0 still becomes the located value.
    useUnit(d, QStringLiteral("CATAN"), unit);
    return d;
}

std::optional<int> showAccountingUnitInquiry(QWidget* owner, int unit) {
    return showUnitList(accountingUnitInquiryList(unit), owner);
}

std::optional<int> showAccountingUnitHistory(QWidget* owner, int unit) {
    return showUnitList(accountingUnitHistoryList(unit), owner);
}

} // namespace zepu::masters
