#include "masters/DescriptionLists.h"
#include "screens/ListDialog.h"
#include "support/GridFixture.h"
#include "support/TestMain.h"

using namespace zepu::test;
using zepu::masters::DescriptionKey;
using zepu::screens::ListDialog;

namespace {

const QStringList kKey = {"ADTAN", "ADTKC"};
const QStringList kWrite = {"CDTAN", "CDTKC", "CDLGKB"};

// Descriptions of units 1 and 2: one without a class, one of a class the name table lacks, and a
// text stored in half-width katakana; the history of 2-15 (added, changed) and of 1-5.
TableRows book() {
    const TableRows shipped = descriptionRows({{2, 15, "ｼﾞｪｲｴｰ出荷", 4}});
    return descriptionRows({{1, 5, "肥料代", 5},
                            {1, 16, "JA手数料", 4},
                            {2, 3, "種苗代", 5},
                            {2, 9, "無区分", 0},
                            {2, 20, "未登録", 7}}) +
           shipped + shipped.history(10, "PC01", 20240401, 90000) +
           shipped.history(21, "PC01", 20240402, 80000) +
           descriptionRows({{2, 15, "JA出荷", 4}}).history(22, "PC01", 20240402, 80000) +
           descriptionRows({{1, 5, "肥料代", 5}}).history(10, "PC02", 20240301, 100000) +
           descriptionRows({{2, 9, "無区分", 0}}).history(10, "PC02", 20240301, 100000);
}

struct List : GridFixture<ListDialog> {
    List() : GridFixture(book()) {}
};

} // namespace

class DescriptionListsTest : public QObject {
    Q_OBJECT
private slots:
    // The inquiry's preset comes from the unit, the history's from the code; the rows come by class
    // and code, those without a class never.
    void presetsAndOrder_data() {
        QTest::addColumn<bool>("history");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("conditions");
        QTest::addColumn<QString>("rows");
        QTest::newRow("inquiry of unit 2") << false << 2 << 3 << "会計単位=2|摘要=|="
                                           << "2/15;2/3;2/20";
        QTest::newRow("inquiry without a unit") << false << 0 << 0 << "摘要=|=|="
                                                << "2/15;1/16;2/3;1/5;2/20";
        QTest::newRow("history of 2-15") << true << 2 << 15 << "会計単位=2|摘要ｺｰﾄﾞ=15|摘要="
                                         << "2/15/10;2/15/21;2/15/22";
        QTest::newRow("history of a code without a unit") << true << 0 << 15 << "摘要ｺｰﾄﾞ=15|摘要=|="
                                                          << "2/15/10;2/15/21;2/15/22";
        QTest::newRow("history without a code") << true << 2 << 0 << "摘要=|=|="
                                                << "2/15/10;2/15/21;2/15/22;1/5/10";
    }
    void presetsAndOrder() {
        QFETCH(bool, history);
        QFETCH(int, unit);
        QFETCH(int, code);
        QFETCH(QString, conditions);
        QFETCH(QString, rows);
        List t;
        const DescriptionKey key{unit, code};
        t.open(history ? zepu::masters::descriptionHistoryList(key)
                       : zepu::masters::descriptionInquiryList(key));
        QCOMPARE(t.dialog->objectName(), history ? QStringLiteral("AX4012FRM") : QStringLiteral("AX4011FRM"));
        QCOMPARE(t.dialog->windowTitle(), history ? QStringLiteral("摘要辞書マスター履歴照会")
                                                  : QStringLiteral("摘要辞書マスター情報照会"));
        QCOMPARE(conditionRows(t.panel()), conditions);
        QCOMPARE(t.rows(history ? kWrite : kKey), rows);
        QVERIFY(t.prompter.shown.isEmpty());
    }

    // The class shows its short name, empty without a name row; the inquiry starts on the caller's key.
    void classNamesAndCurrentRow() {
        List t;
        t.open(zepu::masters::descriptionInquiryList({2, 3}));
        QCOMPARE(currentKey(t.grid(), kKey), QStringLiteral("2/3"));
        QCOMPARE(cellText(t.grid(), 0, "区分"), QStringLiteral("収益"));
        QCOMPARE(cellText(t.grid(), 2, "区分"), QString());
    }

    // A click returns the row's unit and code from either list; F12 returns nothing.
    void picks() {
        List t;
        onModal([](QWidget* w) { clickRow(static_cast<ListDialog*>(w)->grid(), 1); });
        const auto inquiry = zepu::masters::showDescriptionInquiry(nullptr, {0, 0});
        QCOMPARE(inquiry ? QPoint(inquiry->unit, inquiry->code) : QPoint(), QPoint(1, 16));
        onModal([](QWidget* w) { clickRow(static_cast<ListDialog*>(w)->grid(), 3); });
        const auto history = zepu::masters::showDescriptionHistory(nullptr, {1, 0});
        QCOMPARE(history ? QPoint(history->unit, history->code) : QPoint(), QPoint(1, 5));
        onModal([](QWidget* w) { press(w, Qt::Key_F12); });
        QVERIFY(!zepu::masters::showDescriptionInquiry(nullptr, {2, 3}));
    }

    // Conditions: a prefix of the description typed in full-width katakana finds the half-width text,
    // and the class compares as a number.
    void conditionSearches() {
        List t;
        t.open(zepu::masters::descriptionInquiryList({0, 0}));
        setCondition(t.panel(), 0, QStringLiteral("摘要"), QStringLiteral("="), QStringLiteral("ジェイエー"));
        t.search();
        QCOMPARE(t.rows(kKey), QStringLiteral("2/15"));
        setCondition(t.panel(), 0, QStringLiteral("区分"), QStringLiteral("="), QStringLiteral("5"));
        t.search();
        QCOMPARE(t.rows(kKey), QStringLiteral("2/3;1/5"));
    }

    // F1 on the code condition searches the descriptions of the list's unit from the row's code;
    // closed without a pick the row keeps its code.
    void conditionF1OnTheCode() {
        List t;
        t.open(zepu::masters::descriptionInquiryList({2, 0}));
        setCondition(t.panel(), 1, QStringLiteral("摘要ｺｰﾄﾞ"), QStringLiteral("="), QStringLiteral("9"));
        QCOMPARE(searchFromCondition(t.panel(), 1, {}, kKey), QStringLiteral("2/9@2/3;2/9;2/15;2/20"));
        QCOMPARE(t.panel()->valueField(1)->text(), QStringLiteral("9"));
    }
};

ZEPU_TEST_CLASS(DescriptionListsTest)
#include "DescriptionListsTest.moc"
