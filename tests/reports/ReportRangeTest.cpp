/*
 * Tests for rebuildReportRange and ensureReportIndexes. rebuildReportRange fills the program's
 * work table WAZ1010A with one row per unit in the unit range times each account row in the
 * account ranges. The tests read the rows back in insertion order. initTestCase loads three units
 * and six account rows once, and the data module opened there stays open for every slot. Further
 * slots check that another program's rebuild leaves this program's rows alone, and that the key
 * index is created on the program's copy rather than in the file.
 */
#include "reports/ReportRange.h"
#include "reports/ReportFrame.h"
#include "support/OtherProgram.h"
#include "support/TestMain.h"
#include "support/TestRoot.h"

#include <QRegularExpression>
#include <QTest>

Q_DECLARE_METATYPE(zepu::reports::ReportRangeRequest)

using namespace zepu::test;
using zepu::reports::ReportRangeRequest;

// The report range work table: units of the unit range times account rows of the account ranges.
class ReportRangeTest : public QObject {
    Q_OBJECT
    TestRoot root_;
    // Kept for the whole class so the database stays open across the slots.
    std::unique_ptr<zepu::data::DataModule> dml_;

    // "unit:account:sub" of every row, in the table's order of units and accounts.
    QStringList rows() const {
        QStringList out;
        for (const QVariantList& r :
             root_.programRows("SELECT WATAN, WAKMC, WAHKC, WANEN, WAJTC FROM WAZ1010A ORDER BY rowid")) {
            // Every row must carry year 2024 and WAJTC 'A'. Any other row makes the result a
            // single 'bad row', so the comparison fails.
            if (r[3].toInt() != 2024 || r[4].toString() != QLatin1String("A"))
                return {QStringLiteral("bad row")};
            out << QStringLiteral("%1:%2:%3").arg(r[0].toInt()).arg(r[1].toInt()).arg(r[2].toInt());
        }
        return out;
    }

private slots:
    void initTestCase() {
        // Three units and a small chart: 1010 with sub-accounts 1, 5 and 7, 1020, 5110.
        root_.exec("DELETE FROM AKMKA;" + unitRows({{1, "本店"}, {2, "第二農場"}, {3, "加工部門"}}) +
                   accountRows({{1010, 0, "現金", {}, 1},
                                {1010, 1, "小口", {}, 1},
                                {1010, 5, "予備", {}, 1},
                                {1010, 7, "旧", {}, 1, "D"},
                                {1020, 0, "当座預金", {}, 1},
                                {5110, 0, "種苗費", {}, 5}}));
        dml_ = root_.openDataModule();
    }

    void rebuild_data() {
        QTest::addColumn<ReportRangeRequest>("request");
        QTest::addColumn<QStringList>("expected");
        // 'account:sub' of every chart row. 1010:7 carries 'D' in accountRows, yet it is expected
        // in every range here.
        const QStringList chart{"1010:0", "1010:1", "1010:5", "1010:7", "1020:0", "5110:0"};
        QStringList all;
        for (int unit = 1; unit <= 3; ++unit)
            for (const QString& a : chart)
                all << QStringLiteral("%1:%2").arg(unit).arg(a);
        // Zero FROM and TO select everything: 3 units × 6 rows = 18.
        QTest::newRow("no range") << ReportRangeRequest{2024, {0, 0}, {0, 0}, {0, 0}} << all;
        QTest::newRow("unit 2 to 2") << ReportRangeRequest{2024, {2, 2}, {0, 0}, {0, 0}}
                                     << all.filter(QRegularExpression("^2:"));
        // A unit FROM without a TO is treated as no unit range, giving all 18 rows.
        QTest::newRow("unit FROM without TO") << ReportRangeRequest{2024, {5, 0}, {0, 0}, {0, 0}} << all;
        // A main-account range with no sub-account range takes all of the account's sub-accounts:
        // 1010 gives 0, 1, 5 and 7.
        QTest::newRow("account with its sub-accounts")
            << ReportRangeRequest{2024, {1, 1}, {1010, 1010}, {0, 0}}
            << QStringList{"1:1010:0", "1:1010:1", "1:1010:5", "1:1010:7"};
        // Sub-accounts 1 to 5 of account 1010 leave out the main row 0 and sub-account 7.
        QTest::newRow("sub-accounts 1 to 5")
            << ReportRangeRequest{2024, {3, 3}, {1010, 1010}, {1, 5}} << QStringList{"3:1010:1", "3:1010:5"};
        // Without an account range, the sub-account range is ignored.
        QTest::newRow("sub-account range alone does not apply")
            << ReportRangeRequest{2024, {1, 1}, {0, 0}, {1, 5}} << all.filter(QRegularExpression("^1:"));
        // FROM 3 above TO 1 yields nothing; the bounds are not swapped.
        QTest::newRow("FROM above TO") << ReportRangeRequest{2024, {3, 1}, {0, 0}, {0, 0}} << QStringList{};
        QTest::newRow("no unit in the range")
            << ReportRangeRequest{2024, {10, 20}, {0, 0}, {0, 0}} << QStringList{};
    }
    void rebuild() {
        QFETCH(ReportRangeRequest, request);
        QFETCH(QStringList, expected);
        // Fills the table first, so the request's result must replace those rows rather than land
        // in an empty table.
        zepu::reports::rebuildReportRange({2024, {1, 3}, {0, 0}, {0, 0}}); // an earlier rebuild goes
        zepu::reports::rebuildReportRange(request);
        QCOMPARE(rows(), expected);
    }

    // Another program on the same file rebuilding its range leaves this one's alone.
    void eachProgramHasItsOwnRange() {
        // This program's range: unit 1 and account 1020, which is one row.
        zepu::reports::rebuildReportRange({2024, {1, 1}, {1020, 1020}, {0, 0}});
        {
            OtherProgram other(root_.databasePath());
            // The other program rebuilds units 2 to 3 over all 6 account rows, giving 2 × 6 = 12
            // rows in its own copy.
            const int theirs = other.get([] {
                zepu::reports::rebuildReportRange({2024, {2, 3}, {0, 0}, {0, 0}});
                return TestRoot::programValue("SELECT COUNT(*) FROM WAZ1010A").toInt();
            });
            QCOMPARE(theirs, 12);
        }
        QCOMPARE(rows(), QStringList{"1:1020:0"});
        // root_.value reads the file's table rather than the program's copy, and that table stays
        // empty.
        QCOMPARE(root_.value("SELECT COUNT(*) FROM WAZ1010A").toInt(), 0);
    }

    // The reports' statements walk the key index of the range they read, the program's own copy: a
    // file made without the index gets it on that copy; the file's table is left as it is.
    void keyIndexIsOnTheProgramsCopy_data() {
        QTest::addColumn<bool>("inFile");
        QTest::newRow("file with the index") << true;
        QTest::newRow("file without it") << false;
    }
    void keyIndexIsOnTheProgramsCopy() {
        QFETCH(bool, inFile);
        TestRoot root;
        // Dropping the index from the file stands for a file made without it.
        if (!inFile) root.exec("DROP INDEX WAZ1010A_KEY");
        auto dml = root.openDataModule();
        zepu::reports::ensureReportIndexes();
        // The index must be listed in sqlite_temp_master, on the program's temporary copy of
        // WAZ1010A.
        QCOMPARE(TestRoot::programValue("SELECT tbl_name FROM sqlite_temp_master WHERE name='WAZ1010A_KEY'")
                     .toString(),
                 QStringLiteral("WAZ1010A"));
        // The file's own index is left as it was: 1 with the index, 0 without.
        QCOMPARE(root.value("SELECT COUNT(*) FROM sqlite_master WHERE name='WAZ1010A_KEY'").toInt(),
                 inFile ? 1 : 0);
    }
};
ZEPU_TEST_CLASS(ReportRangeTest)

#include "ReportRangeTest.moc"
