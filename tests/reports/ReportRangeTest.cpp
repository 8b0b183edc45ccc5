#include "reports/ReportRange.h"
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
    std::unique_ptr<zepu::data::DataModule> dml_;

    // "unit:account:sub" of every row, in the table's order of units and accounts.
    QStringList rows() const {
        QStringList out;
        for (const QVariantList& r : root_.rows("SELECT WATAN, WAKMC, WAHKC, WANEN, WAJTC FROM WAZ1010A ORDER BY rowid")) {
            if (r[3].toInt() != 2024 || r[4].toString() != QLatin1String("A")) return {QStringLiteral("bad row")};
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
        const QStringList chart{"1010:0", "1010:1", "1010:5", "1010:7", "1020:0", "5110:0"};
        QStringList all;
        for (int unit = 1; unit <= 3; ++unit)
            for (const QString& a : chart) all << QStringLiteral("%1:%2").arg(unit).arg(a);
        QTest::newRow("no range") << ReportRangeRequest{2024, 0, 0, 0, 0, 0, 0} << all;
        QTest::newRow("unit 2 to 2") << ReportRangeRequest{2024, 2, 2, 0, 0, 0, 0} << all.filter(QRegularExpression("^2:"));
        QTest::newRow("unit FROM without TO") << ReportRangeRequest{2024, 5, 0, 0, 0, 0, 0} << all;
        QTest::newRow("account with its sub-accounts")
            << ReportRangeRequest{2024, 1, 1, 1010, 1010, 0, 0} << QStringList{"1:1010:0", "1:1010:1", "1:1010:5", "1:1010:7"};
        QTest::newRow("sub-accounts 1 to 5") << ReportRangeRequest{2024, 3, 3, 1010, 1010, 1, 5}
                                             << QStringList{"3:1010:1", "3:1010:5"};
        QTest::newRow("sub-account range alone does not apply") << ReportRangeRequest{2024, 1, 1, 0, 0, 1, 5}
                                                                << all.filter(QRegularExpression("^1:"));
        QTest::newRow("FROM above TO") << ReportRangeRequest{2024, 3, 1, 0, 0, 0, 0} << QStringList{};
        QTest::newRow("no unit in the range") << ReportRangeRequest{2024, 10, 20, 0, 0, 0, 0} << QStringList{};
    }
    void rebuild() {
        QFETCH(ReportRangeRequest, request);
        QFETCH(QStringList, expected);
        zepu::reports::rebuildReportRange({2024, 1, 3, 0, 0, 0, 0}); // an earlier rebuild goes
        zepu::reports::rebuildReportRange(request);
        QCOMPARE(rows(), expected);
    }
};
ZEPU_TEST_CLASS(ReportRangeTest)

#include "ReportRangeTest.moc"
