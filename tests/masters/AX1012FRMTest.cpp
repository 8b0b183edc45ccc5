/*
 * Checks the accounting-unit history screen AX1012FRM against five CKTNA rows, three for unit 5
 * and two for unit 3, inserted out of order. The List fixture mirrors the one for AX1011FRM,
 * except that open does not check that AX1010CM_iTAN is zero before setting it.
 */
#include "journal/ListProbe.h"
#include "masters/AX1010CM.h"
#include "masters/AX1012FRM.h"
#include "platform/WinColor.h"
#include "support/ScriptedPrompter.h"
#include "support/TestMain.h"
#include "support/TestRoot.h"

#include <memory>

using namespace zepu::test;
using zepu::masters::AX1010CM_iTAN;
using zepu::masters::AX1012FRM;

namespace {

// listedKeys joins these columns with / for each listed row.
const QStringList kWrite = {"CATAN", "CALGKB", "CADATE", "CATIME"};

struct List {
    TestRoot root;
    ScriptedPrompter prompter;
    std::unique_ptr<zepu::data::MasterDML> dml;
    std::unique_ptr<AX1012FRM> list;

    List() {
        root.exec(QStringLiteral(
            "INSERT INTO CKTNA VALUES (5,'A','第五',0,22,'PC01',20240402,90000);"
            "INSERT INTO CKTNA VALUES (5,'A','五',0,10,'PC01',20240401,120000);"
            "INSERT INTO CKTNA VALUES (5,'A','五',0,21,'PC01',20240402,90000);"
            "INSERT INTO CKTNA VALUES (3,'A','三',0,10,'PC01',20240301,80000);"
            "INSERT INTO CKTNA VALUES (3,'A','三',0,30,'PC02',20240501,80000);"));
        dml = root.openDataModule();
    }
    void open(int unit) {
        list = std::make_unique<AX1012FRM>(nullptr);
        AX1010CM_iTAN = unit;
        activate(list.get());
    }
    zepu::screens::GridView* grid() const { return list->grid(); }
};

} // namespace

class AX1012FRMTest : public QObject {
    Q_OBJECT
private slots:
    void theHistoryOfTheCallersUnitOldestFirst() {
        List t;
        t.open(5);
        QCOMPARE(t.list->windowTitle(), QStringLiteral("会計単位履歴照会"));
        QCOMPARE(conditionRows(t.list->conditions()), QStringLiteral("会計単位=5|=|="));
        // The unit 5 rows were inserted with kinds 22, 10 and 21. They come back with the 20240401
        // 120000 row first, then the two 20240402 090000 rows.
        QCOMPARE(listedKeys(t.grid(), kWrite),
                 QStringLiteral("5/10/20240401/120000;5/21/20240402/90000;5/22/20240402/90000"));
        QCOMPARE(cellText(t.grid(), 1, "ログ区分"), QStringLiteral("修正前"));
        // Row 1 is the kind 21 row: its 90000 shows as 09:00:00 and its 20240402 as 2024.04.02.
        QCOMPARE(cellText(t.grid(), 1, "時間"), QStringLiteral("09:00:00"));
        QCOMPARE(cellText(t.grid(), 1, "日付"), QStringLiteral("2024.04.02"));
        QCOMPARE(cellRole(t.grid(), 1, "ログ区分", Qt::BackgroundRole).value<QColor>(), zepu::platform::winColor(15793151));
    }

    void withoutAUnitEveryUnit() {
        List t;
        t.open(0);
        QCOMPARE(conditionRows(t.list->conditions()), QStringLiteral("会計単位名=|=|="));
        QCOMPARE(t.grid()->proxy()->rowCount(), 5);
        clickRow(t.grid(), 1); // the deletion of unit 3
        QCOMPARE(AX1010CM_iTAN, 3);
        QVERIFY(t.list->rowReturned());
    }
};

ZEPU_TEST_CLASS(AX1012FRMTest)
#include "AX1012FRMTest.moc"
