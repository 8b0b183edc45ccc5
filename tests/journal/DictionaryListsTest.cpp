/*
 * Checks the journal dictionary inquiry and history lists built by DictionaryLists and shown
 * through ListDialog. fixtureRows supplies three dictionary entries plus four history snapshots,
 * each entry being three rows: header, debit and credit. The tests check what each list presets
 * from a DictionaryListKey, the write order of history rows, a search on the tax name, and the key
 * a pick returns.
 */
#include "journal/DictionaryLists.h"
#include "screens/ListDialog.h"
#include "support/GridFixture.h"
#include "support/TestMain.h"

using namespace zepu::test;
using zepu::journal::DictionaryListKey;
using zepu::screens::ListDialog;

// Before the tests use it in their data tables.
Q_DECLARE_METATYPE(DictionaryListKey)

namespace {

// Key columns of an inquiry row: unit, entry, sub-entry, kind and line.
const QStringList kRow = {"ACTAN", "ACSWC", "ACSHC", "ACRKB", "ACGYO"};
// History rows also carry the log kind, so the same line can appear once per history snapshot.
const QStringList kWrite = {"CCTAN", "CCSWC", "CCSHC", "CCLGKB", "CCRKB", "CCGYO"};

// Three rows: a named header, a debit line on account 5040 with the given tax code, and a credit
// line on 1010.
TableRows entry(int unit, int code, int sub, int tax = 1) {
    return dictionaryRows(
        {{.unit = unit, .entry = code, .subEntry = sub, .text = QStringLiteral("名称")},
         {.unit = unit, .entry = code, .subEntry = sub, .side = 1, .line = 1, .account = 5040, .tax = tax},
         {.unit = unit, .entry = code, .subEntry = sub, .side = 2, .line = 1, .account = 1010}});
}

// Entries 1-10-1, 1-10-2 and 2-10-1 with their history: 1-10-1 added and then changed.
TableRows fixtureRows() {
    // 9 entry rows, and 4 history snapshots of 3 rows each, 12 history rows in all. Every history
    // has code 10, and three of them belong to 1-10-1.
    return entry(1, 10, 1) + entry(1, 10, 2, 4) + entry(2, 10, 1) +
           entry(1, 10, 1).history(10, "PC01", 20240301, 90000) +
           entry(1, 10, 2).history(10, "PC01", 20240302, 90000) +
           entry(1, 10, 1).history(21, "PC02", 20240303, 90000) +
           entry(1, 10, 1).history(22, "PC02", 20240303, 90000);
}

struct List : GridFixture<ListDialog> {
    List() : GridFixture(fixtureRows()) {}
};

} // namespace

class DictionaryListsTest : public QObject {
    Q_OBJECT
private slots:
    // What each list presets from the screen's key, and how many rows it then lists.
    void presets_data() {
        QTest::addColumn<bool>("history");
        QTest::addColumn<DictionaryListKey>("start");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("count");
        QTest::newRow("inquiry, unit 1")
            << false << DictionaryListKey{1, 0, 0} << "会計単位=1|摘要ｺｰﾄﾞ=|=" << 6;
        QTest::newRow("inquiry, no unit") << false << DictionaryListKey{} << "摘要ｺｰﾄﾞ=|=|=" << 9;
        QTest::newRow("history, the entry")
            << true << DictionaryListKey{1, 10, 1} << "会計単位=1|仕訳辞書=10|仕訳補助=1" << 9;
        // Only what is given: a code without a unit opens and lists that code's history.
        QTest::newRow("history, code alone")
            << true << DictionaryListKey{0, 10, 0} << "仕訳辞書=10|=|=" << 12;
        // A unit with no code presets no unit condition, so all 12 history rows are listed and the
        // first row offers the tax column.
        QTest::newRow("history, no code") << true << DictionaryListKey{1, 0, 0} << "税=|=|=" << 12;
    }
    void presets() {
        QFETCH(bool, history);
        QFETCH(DictionaryListKey, start);
        QFETCH(QString, rows);
        QFETCH(int, count);
        List t;
        t.open(history ? zepu::journal::dictionaryHistoryList(start)
                       : zepu::journal::dictionaryInquiryList(start));
        QCOMPARE(conditionRows(t.dialog->conditions()), rows);
        QCOMPARE(t.grid()->proxy()->rowCount(), count);
    }

    void historyInTheOrderWritten() {
        List t;
        t.open(zepu::journal::dictionaryHistoryList({1, 10, 1}));
        QCOMPARE(t.dialog->windowTitle(), QStringLiteral("仕訳辞書マスター履歴照会"));
        // Rows come in insertion order, 10 then 21 then 22, not sorted by log kind.
        QCOMPARE(listedKeys(t.grid(), kWrite), QStringLiteral("1/10/1/10/0/0;1/10/1/10/1/1;1/10/1/10/2/1;"
                                                              "1/10/1/21/0/0;1/10/1/21/1/1;1/10/1/21/2/1;"
                                                              "1/10/1/22/0/0;1/10/1/22/1/1;1/10/1/22/2/1"));
    }

    // A condition on the tax short name selects the lines of that tax code only.
    void searchByTaxName() {
        List t;
        t.open(zepu::journal::dictionaryInquiryList({}));
        QCOMPARE(t.dialog->windowTitle(), QStringLiteral("仕訳辞書マスター情報照会"));
        setCondition(t.panel(), 0, QStringLiteral("税率"), QStringLiteral("="), QStringLiteral("5%"));
        t.search();
        QCOMPARE(t.prompter.texts(), QStringList());
        // Only the debit line of 1-10-2 carries tax code 4; its credit line and the other entries
        // do not match.
        QCOMPARE(listedKeys(t.grid(), kRow), QStringLiteral("1/10/2/1/1"));
    }

    // A click returns the row's key, a header row's with kind and line 0; F12 returns nothing.
    void picks() {
        List t;
        onModal([](QWidget* w) {
            auto* grid = static_cast<ListDialog*>(w)->grid();
            clickRow(grid, rowOf(grid, QStringLiteral("1/10/2/2/1"), kRow));
        });
        const auto key = zepu::journal::showDictionaryInquiry(nullptr, {1, 0, 0});
        QVERIFY(key.has_value());
        QCOMPARE((QList<int>{key->unit, key->code, key->subCode, key->side, key->line}),
                 (QList<int>{1, 10, 2, 2, 1}));
        onModal([](QWidget* w) { press(w, Qt::Key_F12); });
        // F12 makes the history function return an empty optional instead of a key.
        QVERIFY(!zepu::journal::showDictionaryHistory(nullptr, {1, 10, 1}).has_value());
    }
};

ZEPU_TEST_CLASS(DictionaryListsTest)
#include "DictionaryListsTest.moc"
