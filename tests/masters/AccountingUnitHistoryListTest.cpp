/*
 * Checks the accounting unit history list against five history rows, three for unit 5 and two for
 * unit 3, each built by unitRows with a log code, workstation, date and time. The List fixture
 * opens the list for one unit. The second test goes through showAccountingUnitHistory instead and
 * answers its modal with onModal.
 */
#include "masters/AccountingUnitLists.h"
#include "platform/WinColor.h"
#include "screens/ListDialog.h"
#include "support/GridFixture.h"
#include "support/TestMain.h"

using namespace zepu::test;
using zepu::screens::ListDialog;

namespace {

// History columns read back by t.rows: unit, log code, date and time.
const QStringList kWrite = {"CATAN", "CALGKB", "CADATE", "CATIME"};

struct List : GridFixture<ListDialog> {
    // Unit 5's rows go in with code 22 first, then 10, then 21, so the listed order cannot come
    // from insertion order.
    List()
        : GridFixture(unitRows({{5, "第五"}}).history(22, "PC01", 20240402, 90000) +
                      unitRows({{5, "五"}}).history(10, "PC01", 20240401, 120000) +
                      unitRows({{5, "五"}}).history(21, "PC01", 20240402, 90000) +
                      unitRows({{3, "三"}}).history(10, "PC01", 20240301, 80000) +
                      unitRows({{3, "三"}}).history(30, "PC02", 20240501, 80000)) {}
    void open(int unit) { GridFixture::open(zepu::masters::accountingUnitHistoryList(unit)); }
};

} // namespace

class AccountingUnitHistoryListTest : public QObject {
    Q_OBJECT
private slots:
    void theHistoryOfTheCallersUnitOldestFirst() {
        List t;
        t.open(5);
        QCOMPARE(t.dialog->objectName(), QStringLiteral("AX1012FRM"));
        QCOMPARE(t.dialog->windowTitle(), QStringLiteral("会計単位履歴照会"));
        QCOMPARE(conditionRows(t.panel()), QStringLiteral("会計単位=5|=|="));
        // Code 10 comes first by its earlier date; 21 and 22 share a date and time, and 21 is
        // listed before 22 although it was inserted after it.
        QCOMPARE(t.rows(kWrite),
                 QStringLiteral("5/10/20240401/120000;5/21/20240402/90000;5/22/20240402/90000"));
        QCOMPARE(cellText(t.grid(), 1, "ログ区分"), QStringLiteral("修正前"));
        // The stored time 90000 shows as 09:00:00 and the date 20240402 as 2024.04.02.
        QCOMPARE(cellText(t.grid(), 1, "時間"), QStringLiteral("09:00:00"));
        QCOMPARE(cellText(t.grid(), 1, "日付"), QStringLiteral("2024.04.02"));
        QCOMPARE(cellRole(t.grid(), 1, "ログ区分", Qt::BackgroundRole).value<QColor>(),
                 zepu::platform::winColor(15793151));
    }

    // Without a unit every unit's history; a click on the deletion of unit 3 returns unit 3.
    void withoutAUnitEveryUnit() {
        List t;
        QString rows;
        int count = 0;
        onModal([&](QWidget* w) {
            auto* list = static_cast<ListDialog*>(w);
            rows = conditionRows(list->conditions());
            count = list->grid()->proxy()->rowCount();
            clickRow(list->grid(), 1);
        });
        // Unit 0 means no unit: the condition row switches to the unit name, all five rows are
        // listed, and row 1, a unit 3 row, returns 3.
        QCOMPARE(zepu::masters::showAccountingUnitHistory(nullptr, 0), std::optional<int>(3));
        QCOMPARE(rows, QStringLiteral("会計単位名=|=|="));
        QCOMPARE(count, 5);
    }
};

ZEPU_TEST_CLASS(AccountingUnitHistoryListTest)
#include "AccountingUnitHistoryListTest.moc"
