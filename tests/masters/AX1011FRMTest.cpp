/*
 * Exercises the accounting-unit list AX1011FRM over four seeded units, checking its title,
 * conditions and order, and how it reads and writes the shared AX1010CM_iTAN. Each test builds a
 * List, whose constructor seeds AKTNA before it opens the data module. open creates the screen,
 * which must find the global zeroed, and sets the caller's unit before activation. The modal cases
 * go through showAX1011FRM, with onModal acting on the dialog once it is up.
 */
#include "journal/ListProbe.h"
#include "masters/AX1010CM.h"
#include "masters/AX1011FRM.h"
#include "screens/CodeSearchDialog.h"
#include "support/ScriptedPrompter.h"
#include "support/TestMain.h"
#include "support/TestRoot.h"

#include <memory>

using namespace zepu::test;
using zepu::masters::AX1010CM_iTAN;
using zepu::masters::AX1011FRM;

namespace {

struct List {
    TestRoot root;
    ScriptedPrompter prompter;
    std::unique_ptr<zepu::data::MasterDML> dml;
    std::unique_ptr<AX1011FRM> list;

    List() {
        // These are units 1, 3, 5 and 12 with classification codes 10, 0, 500 and 200. The grid
        // lists them in that order, so row 1 is unit 3 and row 3 is unit 12.
        root.exec(QStringLiteral("INSERT INTO AKTNA VALUES (1,'A','本店',10);"
                                 "INSERT INTO AKTNA VALUES (3,'A','第二農場',0);"
                                 "INSERT INTO AKTNA VALUES (5,'A','第五農場',500);"
                                 "INSERT INTO AKTNA VALUES (12,'A','加工部門',200);"));
        dml = root.openDataModule();
    }
    void open(int unit) {
        list = std::make_unique<AX1011FRM>(nullptr);
        QCOMPARE(AX1010CM_iTAN, 0); // creation empties it
        // The unit is set after creation and before activate, so the screen reads it only when it
        // is shown.
        AX1010CM_iTAN = unit;
        activate(list.get());
    }
    zepu::screens::GridView* grid() const { return list->grid(); }
};

} // namespace

class AX1011FRMTest : public QObject {
    Q_OBJECT
private slots:
    void listsEveryUnitWithTheCallersCurrent() {
        List t;
        // Setting 9 before open proves that creation clears the global, because open then checks
        // that it is 0.
        AX1010CM_iTAN = 9;
        t.open(5);
        QCOMPARE(t.list->objectName(), QStringLiteral("AX1011FRM"));
        QCOMPARE(t.list->windowTitle(), QStringLiteral("会計単位マスター情報照会"));
        QCOMPARE(conditionRows(t.list->conditions()), QStringLiteral("会計単位名=|=|="));
        QCOMPARE(listedKeys(t.grid(), {"AATAN"}), QStringLiteral("1;3;5;12"));
        QCOMPARE(currentKey(t.grid(), {"AATAN"}), QStringLiteral("5"));
        QCOMPARE(cellText(t.grid(), 1, "分類コード"), QString()); // a code of 0 shows empty
        QCOMPARE(cellText(t.grid(), 2, "分類コード"), QStringLiteral("500"));
    }

    void aRowClickWritesTheUnitAndBackKeepsIt() {
        List t;
        t.open(5);
        clickRow(t.grid(), 3);
        QCOMPARE(AX1010CM_iTAN, 12);
        QVERIFY(!t.list->isVisible());
        t.open(3);
        press(t.list.get(), Qt::Key_F12);
        QVERIFY(!t.list->isVisible());
        QCOMPARE(AX1010CM_iTAN, 3);
    }

    void showAX1011FRMKeepsTheCallersUnit() {
        List t;
        AX1010CM_iTAN = 12;
        QString current;
        onModal([&current](QWidget* w) {
            current = currentKey(static_cast<AX1011FRM*>(w)->grid(), {"AATAN"});
            press(w, Qt::Key_F12);
        });
        // Closing with F12 returns false and leaves the unit at 12. Clicking row 0 returns true
        // and writes unit 1.
        QVERIFY(!zepu::masters::showAX1011FRM(nullptr));
        QCOMPARE(current, QStringLiteral("12"));
        QCOMPARE(AX1010CM_iTAN, 12);
        onModal([](QWidget* w) { clickRow(static_cast<AX1011FRM*>(w)->grid(), 0); });
        QVERIFY(zepu::masters::showAX1011FRM(nullptr));
        QCOMPARE(AX1010CM_iTAN, 1);
    }

    void searchByNameAndClassification() {
        List t;
        t.open(0);
        setCondition(t.list->conditions(), 0, QStringLiteral("会計単位名"), QStringLiteral("="), QStringLiteral("第"));
        setCondition(t.list->conditions(), 1, QStringLiteral("分類コード"), QStringLiteral(">"), QStringLiteral("0"));
        // The > 0 condition on the code excludes unit 3, whose code is 0, even though its name
        // also begins with 第.
        press(t.list.get(), Qt::Key_F5);
        QCOMPARE(listedKeys(t.grid(), {"AATAN"}), QStringLiteral("5"));
    }

    // F1 on the unit condition opens the unit search on the typed unit; the pick becomes the value.
    void conditionF1OnTheUnit() {
        List t;
        t.open(0);
        setCondition(t.list->conditions(), 0, QStringLiteral("会計単位"), QStringLiteral("="), QStringLiteral("3"));
        QString located;
        onModal([&located](QWidget* w) {
            auto* d = static_cast<zepu::screens::CodeSearchDialog*>(w);
            located = d->windowTitle() + QLatin1Char(':') + currentKey(d->grid(), {"AATAN"});
            // Row 3 of the search is unit 12, so the condition's value becomes 12.
            clickRow(d->grid(), 3);
        });
        QTest::mouseClick(t.list->conditions()->f1Button(0), Qt::LeftButton);
        QCOMPARE(located, QStringLiteral("会計単位検索:3"));
        QCOMPARE(t.list->conditions()->valueField(0)->text(), QStringLiteral("12"));
    }
};

ZEPU_TEST_CLASS(AX1011FRMTest)
#include "AX1011FRMTest.moc"
