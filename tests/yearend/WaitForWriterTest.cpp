#include "YearEndRows.h"
#include "journal/DictionaryStore.h"
#include "platform/AppError.h"
#include "support/HeldWriteLock.h"
#include "support/TestMain.h"
#include "support/TestRoot.h"
#include "yearend/YearEndCarryForward.h"

#include <QElapsedTimer>
#include <QTest>

using namespace zepu::test;

// Writes that read first, started while another program holds the file's write lock for a second:
// each waits for the lock, then writes everything, and the other program's row is kept too.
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
        lines.clear();
        lines.store({.side = 1, .line = 1, .account = 5010, .amount = zepu::data::Money(500)});
        lines.store({.side = 2, .line = 1, .account = 1010, .amount = zepu::data::Money(500)});

        HeldWriteLock other(root.databasePath(), 1000);
        QElapsedTimer waited;
        waited.start();
        try {
            if (write == QLatin1String("year-end"))
                zepu::yearend::carryForward({.year = 2025, .units = {1, 1}},
                                            [](const QString&) { return true; });
            else
                dictionary.save({1, 12, 0}, QStringLiteral("売上"), lines.all(),
                                QDateTime::currentDateTime());
        } catch (const zepu::AppError& e) {
            QFAIL(qPrintable(e.messages().join(' ') + ' ' + e.text()));
        }
        QVERIFY2(waited.elapsed() >= 800, qPrintable(QString::number(waited.elapsed())));
        QVERIFY(other.committed());
        QVERIFY(root.value(written).toInt() > 0);
        QCOMPARE(root.value("SELECT COUNT(*) FROM CKTNA WHERE CATAN=99").toInt(), 1);
    }
};

ZEPU_TEST_CLASS(WaitForWriterTest)
#include "WaitForWriterTest.moc"
