/*
 * Checks that DictionaryStore writes journal dictionary entries (ASWJA) and their history rows
 * (CSWJA) from the shared dictionary work table. A test types lines into the work table, calls
 * saveNew, saveChanges or erase, and reads both tables back through SQL. Loading refills the work
 * table and returns the stored rows that saveChanges compares against. A SQLite trigger forces a
 * history insert to fail, which shows that the entry, the history and the work lines all stay as
 * they were. Further tests cover walking to neighbouring keys and preparing every statement.
 */
#include "journal/DictionaryStore.h"
#include "VoucherFixture.h"
#include "journal/LineChecks.h"
#include "platform/AppError.h"
#include "support/TestMain.h"

#include <QTest>

using namespace zepu::journal;
using zepu::AppError;
using zepu::data::Money;
using zepu::test::TableRows;
using zepu::test::VoucherFixture;

namespace {

const DictionaryKey Entry{1, 12, 3};

// Adds a description naming the line number, so the stored text shows which work line each row
// came from.
LineInput line(int side, int number, int account, qint64 amount, int rate = 0) {
    LineInput in = VoucherFixture::line(side, number, account, amount, rate);
    in.description = QStringLiteral("摘要%1").arg(number);
    return in;
}

// The work table of the journal dictionary, as its screen holds it.
const WorkLineTable& dictionaryLines() {
    // One static table serves every test, so its contents carry from one test to the next unless
    // cleared or reloaded.
    static const WorkLineTable lines{DictionaryWorkTable};
    return lines;
}

// Four lines: two debit, two credit, one at a rate.
void typeFourLines() {
    dictionaryLines().store(line(1, 1, 5040, 3000));
    dictionaryLines().store(line(1, 2, 5020, 4000, 50));
    dictionaryLines().store(line(2, 1, 1010, 4000));
    dictionaryLines().store(line(2, 2, 1020, 1000));
}

// Side, line, account, recorded amount, base, description and flag 1 of the entry's rows.
QList<QVariantList> entryRows(const VoucherFixture& f) {
    return f.root.rows(QStringLiteral("SELECT ACRKB,ACGYO,ACKMC,ACKIN,ACRMK,ACTKY,ACFG1 FROM ASWJA "
                                      "WHERE ACTAN=1 AND ACSWC=12 AND ACSHC=3 ORDER BY ACRKB,ACGYO"));
}

QList<QVariantList> historyRows(const VoucherFixture& f) {
    // rowid order is insertion order, so the comparisons also check the order in which history
    // rows were written.
    return f.root.rows(
        QStringLiteral("SELECT CCLGKB,CCRKB,CCGYO,CCWSID,CCDATE,CCTIME FROM CSWJA ORDER BY rowid"));
}

QVariantList history(int kind, int side, int line) {
    // Expected workstation id, date and time that every history row written in these tests
    // carries.
    return {kind, side, line, QStringLiteral("FARM1"), 20240506, 70809};
}

} // namespace

class DictionaryStoreTest : public QObject {
    Q_OBJECT
private slots:
    // Created, loaded and changed (one line revived, one removed, one changed, one added), then
    // deleted: each with its rows and history rows in order.
    void createChangeDelete() {
        VoucherFixture f;
        DictionaryStore store;
        dictionaryLines().clear();
        typeFourLines();
        dictionaryLines().store(line(1, 9, 5110, 1)); // typed and removed: never stored
        dictionaryLines().remove(1, 9);
        store.saveNew(Entry, QStringLiteral("肥料購入"), dictionaryLines().all(), f.now);
        // Rows with rate 0 store the amount as both recorded amount and base. New rows start with
        // flag 1 at 0.
        QCOMPARE(entryRows(f), (QList<QVariantList>{{0, 0, 0, 0, 0, QStringLiteral("肥料購入"), 0},
                                                    {1, 1, 5040, 3000, 3000, QStringLiteral("摘要1"), 0},
                                                    {1, 2, 5020, 2000, 4000, QStringLiteral("摘要2"), 0},
                                                    {2, 1, 1010, 4000, 4000, QStringLiteral("摘要1"), 0},
                                                    {2, 2, 1020, 1000, 1000, QStringLiteral("摘要2"), 0}}));
        QCOMPARE(historyRows(f), (QList<QVariantList>{history(10, 0, 0), history(10, 1, 1), history(10, 1, 2),
                                                      history(10, 2, 1), history(10, 2, 2)}));
        QCOMPARE(store.lastSaved(), std::optional(Entry));

        // Clearing the history lets the next comparison see only what saveChanges writes.
        f.root.exec("UPDATE ASWJA SET ACFG1=1; DELETE FROM CSWJA;"); // flags another program set are kept
        DictionaryStore again;
        const LoadedEntry loaded = again.load(Entry, dictionaryLines());
        QCOMPARE(loaded.name, std::optional(QStringLiteral("肥料購入")));
        QCOMPARE(dictionaryLines().read(2, 2)->origin, StoredOrigin);
        dictionaryLines().remove(1, 1);
        dictionaryLines().store(line(1, 1, 5040, 2500)); // revived with a new amount
        dictionaryLines().remove(2, 2);                  // removed
        dictionaryLines().store(line(2, 1, 1010, 3500)); // changed
        dictionaryLines().store(line(2, 3, 1030, 1000)); // added
        // saveChanges gets the rows loaded earlier, so it can tell changed, removed and added
        // lines apart.
        again.saveChanges(Entry, QStringLiteral("肥料購入２"), dictionaryLines().all(), loaded.rows, f.now);
        QCOMPARE(entryRows(f), (QList<QVariantList>{{0, 0, 0, 0, 0, QStringLiteral("肥料購入２"), 1},
                                                    {1, 1, 5040, 2500, 2500, QStringLiteral("摘要1"), 1},
                                                    {1, 2, 5020, 2000, 4000, QStringLiteral("摘要2"), 1},
                                                    {2, 1, 1010, 3500, 3500, QStringLiteral("摘要1"), 1},
                                                    {2, 3, 1030, 1000, 1000, QStringLiteral("摘要3"), 0}}));
        QCOMPARE(historyRows(f), (QList<QVariantList>{history(21, 0, 0), history(22, 0, 0), history(21, 1, 1),
                                                      history(22, 1, 1), history(21, 1, 2), history(22, 1, 2),
                                                      history(21, 2, 1), history(22, 2, 1), history(30, 2, 2),
                                                      history(10, 2, 3)}));

        f.root.exec("DELETE FROM CSWJA;");
        // erase works from freshly loaded rows and writes a deletion row (30) for each row it
        // removes.
        QVERIFY(again.erase(Entry, again.load(Entry, dictionaryLines()).rows, f.now));
        QVERIFY(entryRows(f).isEmpty());
        QCOMPARE(historyRows(f), (QList<QVariantList>{history(30, 0, 0), history(30, 1, 1), history(30, 1, 2),
                                                      history(30, 2, 1), history(30, 2, 3)}));
        // A second erase finds no rows and returns false.
        QVERIFY(!again.erase(Entry, again.load(Entry, dictionaryLines()).rows, f.now));
    }

    // A history row that cannot be written leaves the entry and its history as they were, and the
    // work lines kept for another try.
    void failedSaveChangesNothing_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("side");
        // Each case refuses one history insert: kind and side pick which row of the save the
        // trigger aborts.
        QTest::newRow("header's before-change row") << 21 << 0;
        QTest::newRow("changed line's after-change row") << 22 << 1;
        QTest::newRow("added line's row, the last") << 10 << 2;
    }
    void failedSaveChangesNothing() {
        QFETCH(int, kind);
        QFETCH(int, side);
        VoucherFixture f(
            zepu::test::dictionaryRows({{.unit = 1, .entry = 12, .subEntry = 3, .text = QStringLiteral("旧")},
                                        {.unit = 1,
                                         .entry = 12,
                                         .subEntry = 3,
                                         .side = 1,
                                         .line = 1,
                                         .account = 5040,
                                         .amount = 100,
                                         .recorded = 100}}));
        // RAISE(ABORT) fails that one insert. Since nothing stays written afterwards, the store
        // rolls back the whole save.
        f.root.exec(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON CSWJA WHEN NEW.CCLGKB=%1 AND NEW.CCRKB=%2 "
                           "BEGIN SELECT RAISE(ABORT,'refused'); END;")
                .arg(kind)
                .arg(side));
        const auto before = entryRows(f);
        DictionaryStore store;
        const LoadedEntry loaded = store.load(Entry, dictionaryLines());
        dictionaryLines().store(line(1, 1, 5040, 700));
        dictionaryLines().store(line(2, 1, 1010, 700));
        try {
            store.saveChanges(Entry, QStringLiteral("新"), dictionaryLines().all(), loaded.rows, f.now);
            QFAIL("the save went through");
        } catch (const AppError& e) {
            // The message names the refused log kind in parentheses.
            QVERIFY2(
                e.messages().contains(QStringLiteral("[014]ログファイルの追加に失敗しました(%1)").arg(kind)),
                qPrintable(e.text()));
        }
        QCOMPARE(entryRows(f), before);
        QVERIFY(historyRows(f).isEmpty());
        // The two work lines remain in the table, so the user can save again.
        QCOMPARE(dictionaryLines().all().size(), 2);
        QCOMPARE(store.lastSaved(), std::nullopt);
    }

    // Next and previous walk the entries across units; nothing past either end.
    void neighbours() {
        const auto entry = [](int unit, int code, int sub) {
            return zepu::test::dictionaryRows(
                {{.unit = unit, .entry = code, .subEntry = sub, .text = QStringLiteral("x")},
                 {.unit = unit, .entry = code, .subEntry = sub, .side = 1, .line = 1}});
        };
        VoucherFixture f(entry(1, 12, 3) + entry(1, 12, 4) + entry(2, 1, 1));
        DictionaryStore store;
        // Keys are ordered by unit, then code, then sub-code, so the step from 1-12-4 goes on to
        // unit 2.
        QCOMPARE(store.neighbour({1, 12, 3}, true), std::optional(DictionaryKey{1, 12, 4}));
        QCOMPARE(store.neighbour({1, 12, 4}, true), std::optional(DictionaryKey{2, 1, 1}));
        QCOMPARE(store.neighbour({2, 1, 1}, false), std::optional(DictionaryKey{1, 12, 4}));
        QCOMPARE(store.neighbour({2, 1, 1}, true), std::nullopt);
        QCOMPARE(store.neighbour({1, 12, 3}, false), std::nullopt);
    }

    void statementsPrepareAgainstTheSchema() {
        VoucherFixture f;
        // Passes only if no statement fails to prepare against the fixture's schema.
        DictionaryStore().prepareAll();
    }
};

ZEPU_TEST_CLASS(DictionaryStoreTest)
#include "DictionaryStoreTest.moc"
