#include "YearEndRows.h"
#include "journal/DictionaryStore.h"
#include "journal/VoucherStore.h"
#include "platform/AppError.h"
#include "reports/ReportRange.h"
#include "support/HeldWriteLock.h"
#include "support/TestMain.h"
#include "support/TestRoot.h"
#include "yearend/YearEndCarryForward.h"

#include <QElapsedTimer>
#include <QTest>

using namespace zepu::test;

namespace {
// Two balanced lines of a dictionary entry in the dictionary's work table, ready to save.
void storeEntryLines(const zepu::journal::WorkLineTable& lines) {
    lines.clear();
    lines.store({.side = 1, .line = 1, .account = 5010, .amount = zepu::data::Money(500)});
    lines.store({.side = 2, .line = 1, .account = 1010, .amount = zepu::data::Money(500)});
}
} // namespace

// Writes that read first, started while another program holds the file's write lock for a second:
// each waits for the lock, then writes everything, and the other program's row is kept too.
// Loads that write only the program's own work tables don't wait for it at all.
class WaitForWriterTest : public QObject {
    Q_OBJECT
private slots:
    void writesWaitForAnotherProgram_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("written"); // a count of the rows the write made
        QTest::newRow("year-end") << "year-end"
                                  << "SELECT COUNT(*) FROM AKMZA WHERE AENEN=2025";
        QTest::newRow("dictionary commit") << "dictionary"
                                           << "SELECT COUNT(*) FROM ASWJA WHERE ACSWC=12";
    }
    void writesWaitForAnotherProgram() {
        QFETCH(QString, write);
        QFETCH(QString, written);
        TestRoot root;
        root.exec(twoYears());
        auto dml = root.openDataModule();
        zepu::journal::DictionaryStore dictionary;
        const zepu::journal::WorkLineTable lines{zepu::journal::DictionaryWorkTable};
        storeEntryLines(lines);

        HeldWriteLock other(root.databasePath(), 1000);
        QElapsedTimer waited;
        waited.start();
        try {
            if (write == QLatin1String("year-end"))
                zepu::yearend::carryForward({.year = 2025, .units = {1, 1}},
                                            [](const QString&) { return true; });
            else
                dictionary.saveNew({1, 12, 0}, QStringLiteral("売上"), lines.all(),
                                   QDateTime::currentDateTime());
        } catch (const zepu::AppError& e) {
            QFAIL(qPrintable(e.messages().join(' ') + ' ' + e.text()));
        }
        QVERIFY2(waited.elapsed() >= 800, qPrintable(QString::number(waited.elapsed())));
        QVERIFY(other.committed());
        QVERIFY(root.value(written).toInt() > 0);
        QCOMPARE(root.value("SELECT COUNT(*) FROM CKTNA WHERE CATAN=99").toInt(), 1);
    }

    // Each load runs while another program holds its write transaction open far past the busy
    // timeout: it reads the file at once and fills the program's own work table.
    void loadsDoNotWaitForAnotherProgram_data() {
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("filled"); // the work table's rows after the load
        QTest::newRow("voucher") << "voucher"
                                 << "SELECT COUNT(*) FROM WAI1010A";
        QTest::newRow("dictionary entry") << "dictionary"
                                          << "SELECT COUNT(*) FROM WAX3010A";
        QTest::newRow("dictionary expansion") << "expansion"
                                              << "SELECT COUNT(*) FROM WAI1010A";
        QTest::newRow("report range") << "report"
                                      << "SELECT COUNT(*) FROM WAZ1010A WHERE WANEN=2024";
    }
    void loadsDoNotWaitForAnotherProgram() {
        QFETCH(QString, load);
        QFETCH(QString, filled);
        TestRoot root;
        root.exec(twoYears());
        auto dml = root.openDataModule();
        const zepu::journal::WorkLineTable dictionaryLines{zepu::journal::DictionaryWorkTable};
        storeEntryLines(dictionaryLines);
        const zepu::journal::WorkLineTable voucherLines{zepu::journal::JournalWorkTable};
        zepu::journal::DictionaryStore().saveNew({1, 12, 0}, QStringLiteral("売上"), dictionaryLines.all(),
                                                 QDateTime::currentDateTime());
        dictionaryLines.clear();

        HeldWriteLock other(root.databasePath(), 60000);
        try {
            if (load == QLatin1String("voucher"))
                QVERIFY(zepu::journal::VoucherStore().load({2024, 1, 1}, voucherLines).header);
            else if (load == QLatin1String("dictionary"))
                dictionaryLines.loadDictionaryEntry(1, 12, 0);
            else if (load == QLatin1String("expansion"))
                voucherLines.expand(1, 12, 0, zepu::data::Money(), 0);
            else
                zepu::reports::rebuildReportRange({.year = 2024, .unit = {1, 1}});
        } catch (const zepu::AppError& e) {
            QFAIL(qPrintable(e.messages().join(' ') + ' ' + e.text()));
        }
        QVERIFY(TestRoot::programValue(filled).toInt() > 0);
        other.release();
        QVERIFY(other.committed());
    }
};

ZEPU_TEST_CLASS(WaitForWriterTest)
#include "WaitForWriterTest.moc"
