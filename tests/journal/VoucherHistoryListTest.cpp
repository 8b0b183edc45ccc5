/*
 * Tests the voucher history list dialog against eight history rows: two from voucher 15's first
 * write, four from one later change of it, and two for voucher 20. Each test builds a List fixture
 * and opens the dialog through voucherHistoryList with a year, unit and voucher number. Some tests
 * instead drive it as a modal call through showVoucherHistory with an onModal callback. Results
 * are read from the condition panel, from single cells, or as listed rows: each row's kWrite
 * values are joined by '/', and the rows by ';'.
 */
#include "journal/VoucherLists.h"
#include "platform/WinColor.h"
#include "screens/ListDialog.h"
#include "support/GridFixture.h"
#include "support/TestMain.h"

using namespace zepu::test;
using zepu::platform::winColor;
using zepu::screens::ListDialog;

namespace {

// Builds one voucher row with a fixed date, account and amounts, followed by its history row with
// log kind lgkb, workstation wsid and the write's date and time. The time is an integer without
// its leading zero, so 91500 is the write at 09:15:00. No year or unit is passed, so both come
// from voucherRow's defaults.
TableRows history(int tno, int rkb, int gyo, int lgkb, int date, int time,
                  const QString& wsid = QStringLiteral("PC01")) {
    return voucherRow({.voucher = tno,
                       .side = rkb,
                       .line = gyo,
                       .date = 20240315,
                       .account = 5110,
                       .amount = 1000,
                       .recorded = 1000,
                       .entered = 20240315})
        .history(lgkb, wsid, date, time);
}

// The columns that tell one write from another: voucher, log kind, side, line and time. listedKeys
// and rowOf match rows by these values in this order.
const QStringList kWrite = {"CKTNO", "CKLGKB", "CKRKB", "CKGYO", "CKTIME"};

// Voucher 15 added, then changed twice in one second; voucher 20 added and deleted.
TableRows fixtureRows() {
    // The rows are inserted out of order. The change's after rows (22) come before its before rows
    // (21), and voucher 20's deletion comes before its addition, which is dated a day earlier. So
    // the order the tests expect comes from the list's own sorting.
    return history(15, 0, 0, 10, 20240315, 91500) + history(15, 1, 1, 10, 20240315, 91500) +
           history(15, 1, 1, 22, 20240320, 101010) + history(15, 0, 0, 22, 20240320, 101010) +
           history(15, 1, 1, 21, 20240320, 101010) + history(15, 0, 0, 21, 20240320, 101010) +
           history(20, 0, 0, 30, 20240401, 0) + history(20, 0, 0, 10, 20240331, 235959);
}

struct List : GridFixture<ListDialog> {
    // Each List starts from a fresh copy of the fixture rows, so rows added by one test never
    // reach another.
    List() : GridFixture(fixtureRows()) {}
    // As journal entry's F15 opens it: year, unit and voucher number of the screen.
    void open(int year, int unit, int number) {
        GridFixture::open(zepu::journal::voucherHistoryList({year, unit, number}));
    }
};

} // namespace

class VoucherHistoryListTest : public QObject {
    Q_OBJECT
private slots:
    // The writes of the voucher in the order they happened; of one change all rows before (21) come
    // ahead of the rows after (22).
    void historyOfOneVoucherOldestFirst() {
        List t;
        t.open(2024, 1, 15);
        QCOMPARE(t.dialog->windowTitle(), QStringLiteral("会計データ履歴照会"));
        QCOMPARE(conditionRows(t.dialog->conditions()), QStringLiteral("年度=2024|会計単位=1|取引NO=15"));
        QCOMPARE(listedKeys(t.grid(), kWrite),
                 QStringLiteral("15/10/0/0/91500;15/10/1/1/91500;15/21/0/0/101010;"
                                "15/21/1/1/101010;15/22/0/0/101010;15/22/1/1/101010"));
        // The list opens with its first, oldest row current.
        QCOMPARE(t.grid()->currentIndex().row(), 0);
    }

    // A voucher number of 0 is still preset as the number 0, which matches no history row. A year
    // of 0 presets nothing: all three condition rows are empty, and all 8 fixture rows are listed.
    void presets_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("count");
        QTest::newRow("no voucher number shows nothing") << 2024 << 0 << "年度=2024|会計単位=1|取引NO=0" << 0;
        QTest::newRow("no year, everything") << 0 << 15 << "取引NO=|=|=" << 8;
    }
    void presets() {
        QFETCH(int, year);
        QFETCH(int, number);
        QFETCH(QString, rows);
        QFETCH(int, count);
        List t;
        t.open(year, 1, number);
        QCOMPARE(conditionRows(t.dialog->conditions()), rows);
        QCOMPARE(t.grid()->proxy()->rowCount(), count);
    }

    void logKindsShowTheirNamesAndColours_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("background");
        QTest::addColumn<uint>("text");
        QTest::addColumn<QString>("time");
        // Each log kind has its own name and colours in its cell. Voucher 20's deletion has time
        // 0, which shows as an empty cell rather than 00:00:00.
        QTest::newRow("added") << "20/10/0/0/235959"
                               << "追加" << 15780518u << 16777215u << "23:59:59";
        QTest::newRow("deleted") << "20/30/0/0/0"
                                 << "削除" << 255u << 16777215u << "";
        QTest::newRow("before") << "15/21/0/0/101010"
                                << "修正前" << 15793151u << 0u << "10:10:10";
        QTest::newRow("after") << "15/22/1/1/101010"
                               << "修正後" << 12639424u << 0u << "10:10:10";
    }
    void logKindsShowTheirNamesAndColours() {
        QFETCH(QString, write);
        QFETCH(QString, name);
        QFETCH(uint, background);
        QFETCH(uint, text);
        QFETCH(QString, time);
        List t;
        // With no presets every fixture row is listed, so any kWrite key below can be found.
        t.open(0, 0, 0);
        // rowOf gives -1 when no listed row has the key; the QVERIFY stops the test before the
        // cell reads use that row.
        const int row = rowOf(t.grid(), write, kWrite);
        QVERIFY(row >= 0);
        QCOMPARE(cellText(t.grid(), row, "ログ区分"), name);
        QCOMPARE(cellRole(t.grid(), row, "ログ区分", Qt::BackgroundRole).value<QColor>(),
                 winColor(background));
        QCOMPARE(cellRole(t.grid(), row, "ログ区分", Qt::ForegroundRole).value<QColor>(), winColor(text));
        QCOMPARE(cellText(t.grid(), row, "時間"), time);
        // The other cells keep the stripes.
        QCOMPARE(cellRole(t.grid(), row, "入力者", Qt::BackgroundRole).value<QColor>(),
                 winColor(row % 2 == 1 ? 16777215 : 16443110));
    }

    void aTimeWithoutItsLeadingZero() {
        List t;
        t.open(2024, 1, 15);
        // Row 0 is voucher 15's header written at 91500. Its five digits are padded to 09:15:00,
        // and the date 20240315 is shown with dots.
        QCOMPARE(cellText(t.grid(), 0, "時間"), QStringLiteral("09:15:00"));
        QCOMPARE(cellText(t.grid(), 0, "日付"), QStringLiteral("2024.03.15"));
        // Row 1 has side 1, which shows as 借方.
        QCOMPARE(cellText(t.grid(), 1, "区分"), QStringLiteral("借方"));
    }

    void aRowOfADeletedVoucherReturnsItsKey() {
        List t;
        // showVoucherHistory blocks until its dialog closes, so the callback that clicks a row has
        // to be set before the call.
        onModal([](QWidget* w) {
            auto* grid = static_cast<ListDialog*>(w)->grid();
            clickRow(grid, rowOf(grid, QStringLiteral("20/30/0/0/0"), kWrite));
        });
        // An empty key opens the list with every row. The clicked row's year 2024 and unit 1 come
        // from voucherRow's defaults, since history() sets neither.
        const auto key = zepu::journal::showVoucherHistory(nullptr, {});
        QVERIFY(key.has_value());
        QCOMPARE((QList<int>{key->year, key->unit, key->voucher, key->recordKind, key->line}),
                 (QList<int>{2024, 1, 20, 0, 0}));
        // F12 closes the list without a pick, so nothing comes back even though the preset voucher
        // 20 has rows.
        onModal([](QWidget* w) { press(w, Qt::Key_F12); });
        QVERIFY(!zepu::journal::showVoucherHistory(nullptr, {2024, 1, 20}).has_value());
    }

    void searchByWorkstationAndLogKind() {
        List t;
        // One extra row, written by a workstation whose name is stored in half-width kana with a
        // trailing digit.
        t.root.exec(history(16, 0, 0, 10, 20240402, 80000, QStringLiteral("ﾉｳｶ2")));
        t.open(0, 0, 0);
        // The full-width ノウカ with = still finds the half-width, longer name. Together with log
        // kind 10 this leaves voucher 16 alone.
        setCondition(t.dialog->conditions(), 0, QStringLiteral("入力者"), QStringLiteral("="),
                     QStringLiteral("ノウカ"));
        setCondition(t.dialog->conditions(), 1, QStringLiteral("ログ区分"), QStringLiteral("="),
                     QStringLiteral("10"));
        // Condition changes take effect only when F5 runs the search.
        press(t.dialog.get(), Qt::Key_F5);
        QCOMPARE(listedKeys(t.grid(), kWrite), QStringLiteral("16/10/0/0/80000"));
    }
};

ZEPU_TEST_CLASS(VoucherHistoryListTest)
#include "VoucherHistoryListTest.moc"
