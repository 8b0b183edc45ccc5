#include "masters/AccountingUnitLists.h"
#include "screens/CodeSearchDialog.h"
#include "screens/ListDialog.h"
#include "support/GridFixture.h"
#include "support/TestMain.h"

using namespace zepu::test;
using zepu::screens::ListDialog;

namespace {

struct List : GridFixture<ListDialog> {
    List()
        : GridFixture(
              unitRows({{1, "本店", 10}, {3, "第二農場", 0}, {5, "第五農場", 500}, {12, "加工部門", 200}})) {}
    void open(int unit) { GridFixture::open(zepu::masters::accountingUnitInquiryList(unit)); }
};

} // namespace

class AccountingUnitInquiryListTest : public QObject {
    Q_OBJECT
private slots:
    void listsEveryUnitWithTheCallersCurrent() {
        List t;
        t.open(5);
        QCOMPARE(t.dialog->objectName(), QStringLiteral("AX1011FRM"));
        QCOMPARE(t.dialog->windowTitle(), QStringLiteral("会計単位マスター情報照会"));
        QCOMPARE(conditionRows(t.panel()), QStringLiteral("会計単位名=|=|="));
        QCOMPARE(t.rows({"AATAN"}), QStringLiteral("1;3;5;12"));
        QCOMPARE(currentKey(t.grid(), {"AATAN"}), QStringLiteral("5"));
        QCOMPARE(cellText(t.grid(), 1, "分類コード"), QString()); // a code of 0 shows empty
        QCOMPARE(cellText(t.grid(), 2, "分類コード"), QStringLiteral("500"));
    }

    // The typed call: the clicked unit, nothing after F12, the caller's unit current either way.
    void showReturnsTheClickedUnit() {
        List t;
        QString current;
        onModal([&current](QWidget* w) {
            current = currentKey(static_cast<ListDialog*>(w)->grid(), {"AATAN"});
            press(w, Qt::Key_F12);
        });
        QCOMPARE(zepu::masters::showAccountingUnitInquiry(nullptr, 12), std::optional<int>());
        QCOMPARE(current, QStringLiteral("12"));
        onModal([](QWidget* w) { clickRow(static_cast<ListDialog*>(w)->grid(), 3); });
        QCOMPARE(zepu::masters::showAccountingUnitInquiry(nullptr, 3), std::optional<int>(12));
    }

    void searchByNameAndClassification() {
        List t;
        t.open(0);
        setCondition(t.panel(), 0, QStringLiteral("会計単位名"), QStringLiteral("="), QStringLiteral("第"));
        setCondition(t.panel(), 1, QStringLiteral("分類コード"), QStringLiteral(">"), QStringLiteral("0"));
        t.search();
        QCOMPARE(t.rows({"AATAN"}), QStringLiteral("5"));
    }

    // F1 on the unit condition opens the unit search on the typed unit; the pick becomes the value.
    void conditionF1OnTheUnit() {
        List t;
        t.open(0);
        setCondition(t.panel(), 0, QStringLiteral("会計単位"), QStringLiteral("="), QStringLiteral("3"));
        QString located;
        onModal([&located](QWidget* w) {
            auto* d = static_cast<zepu::screens::CodeSearchDialog*>(w);
            located = d->windowTitle() + QLatin1Char(':') + currentKey(d->grid(), {"AATAN"});
            clickRow(d->grid(), 3);
        });
        QTest::mouseClick(t.panel()->f1Button(0), Qt::LeftButton);
        QCOMPARE(located, QStringLiteral("会計単位検索:3"));
        QCOMPARE(t.panel()->valueField(0)->text(), QStringLiteral("12"));
    }

    // Both unit lists open the unit search on the row's unit, typed or preset; closed without a pick
    // the row shows the unit's decimal text.
    void conditionF1SearchesFromTheRow_data() {
        QTest::addColumn<bool>("history");
        QTest::addColumn<int>("unit");      // the list's unit
        QTest::addColumn<QString>("value"); // typed into row 1 on "会計単位", or empty to keep the preset
        QTest::addColumn<QStringList>("typed"); // typed into the search
        QTest::addColumn<QString>("shown");     // the search's current unit @ the units its F5 lists
        QTest::addColumn<QString>("after");
        QTest::newRow("inquiry, typed unit")
            << false << 5 << "3" << QStringList{"会計単位名", "=", "第"} << "3@3;5"
            << "3";
        QTest::newRow("inquiry, empty") << false << 5 << "" << QStringList{"会計単位", ">=", "5"} << "1@5;12"
                                        << "0";
        QTest::newRow("history, preset unit")
            << true << 5 << "" << QStringList{"会計単位", ">=", "5"} << "5@5;12"
            << "5";
    }
    void conditionF1SearchesFromTheRow() {
        QFETCH(bool, history);
        QFETCH(int, unit);
        QFETCH(QString, value);
        QFETCH(QStringList, typed);
        QFETCH(QString, shown);
        QFETCH(QString, after);
        List t;
        t.GridFixture::open(history ? zepu::masters::accountingUnitHistoryList(unit)
                                    : zepu::masters::accountingUnitInquiryList(unit));
        if (!history || !value.isEmpty())
            setCondition(t.panel(), 0, QStringLiteral("会計単位"), QStringLiteral("="), value);
        QCOMPARE(searchFromCondition(t.panel(), 0, typed, {"AATAN"}), shown);
        QCOMPARE(t.panel()->valueField(0)->text(), after);
        QVERIFY(t.prompter.shown.isEmpty());
    }
};

ZEPU_TEST_CLASS(AccountingUnitInquiryListTest)
#include "AccountingUnitInquiryListTest.moc"
