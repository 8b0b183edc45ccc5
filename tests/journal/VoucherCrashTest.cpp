/*
 * Starts an external voucher writer 25 times against one install root and kills it at a random
 * moment after its first output, then checks after each kill that the book is still whole. The
 * writer's standard output is read as one committed voucher number per line. These numbers build
 * up across rounds, so every voucher committed in any earlier round must still have its header
 * row. The seed of the kill delays is logged so that a failing schedule can be run again.
 */
#include "VoucherFixture.h"
#include "support/TestMain.h"
#include "support/TestRoot.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QThread>

using zepu::test::TestRoot;

// A writer saving vouchers is killed at random moments; after every kill the book must be whole.
class VoucherCrashTest : public QObject {
    Q_OBJECT
private slots:
    void killedWriterLeavesAWholeBook() {
        TestRoot root;
        // A new voucher is stored only on an installed unit, so units 1 to 3 go in before any
        // writer runs.
        root.exec(zepu::test::VoucherFixture::units());
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("kill schedule seed %u", seed);
        QRandomGenerator random(seed);
        QSet<QString> committed;
        for (int round = 0; round < 25; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(ZEPU_VOUCHER_WRITER),
                         {root.databasePath(), QStringLiteral("100000"), QString::number(round)});
            QVERIFY(writer.waitForStarted());
            // Killed while it writes: after its first commit (however slow the start), at a random moment.
            writer.waitForReadyRead(20000);
            QThread::msleep(static_cast<unsigned long>(random.bounded(0, 400)));
            // If the writer had already finished on its own, the exit status would be NormalExit
            // and the check below would fail with its standard error.
            writer.kill(); // SIGKILL
            QVERIFY(writer.waitForFinished());
            QVERIFY2(writer.exitStatus() == QProcess::CrashExit, writer.readAllStandardError().constData());
            // The output is read only after the process has finished, so it holds every line the
            // writer flushed before the kill.
            for (const QByteArray& line : writer.readAllStandardOutput().split('\n'))
                if (!line.isEmpty()) committed << QString::fromLatin1(line);
            checkBook(root, committed, round);
        }
        qInfo("%lld vouchers committed over 25 kills", static_cast<long long>(committed.size()));
        // More than 25 numbers means the writer committed more than one voucher per round on
        // average.
        QVERIFY2(committed.size() > 25, "the writer committed too little to show anything");
    }

private:
    static void checkBook(const TestRoot& root, const QSet<QString>& committed, int round) {
        const QByteArray where = "after kill " + QByteArray::number(round);
        // The integrity check returns the single text "ok" only when the file is sound.
        QVERIFY2(root.value("PRAGMA integrity_check").toString() == QStringLiteral("ok"), where);
        // Each query counts violations, so any result other than 0 fails. In the balance check,
        // side 1 adds and side 2 subtracts while the header (side 0) counts nothing: a debit of
        // 1000 and a credit of 1000 sum to 0. The counter row of type 2 must reach at least the
        // highest voucher number of its year and unit. Each row needs its history row of log kind
        // 10, and the last query reports any surplus of history rows.
        const QList<std::pair<const char*, const char*>> checks{
            {"vouchers without a header",
             "SELECT COUNT(*) FROM (SELECT DISTINCT AKNEN,AKTAN,AKTNO FROM AKAIA) v WHERE NOT EXISTS "
             "(SELECT 1 FROM AKAIA h WHERE h.AKNEN=v.AKNEN AND h.AKTAN=v.AKTAN AND h.AKTNO=v.AKTNO AND h.AKRKB=0)"},
            {"unbalanced vouchers",
             "SELECT COUNT(*) FROM (SELECT SUM(CASE AKRKB WHEN 1 THEN AKKIN WHEN 2 THEN -AKKIN ELSE 0 END) s "
             "FROM AKAIA GROUP BY AKNEN,AKTAN,AKTNO) WHERE s<>0"},
            {"counters behind the vouchers",
             "SELECT COUNT(*) FROM (SELECT AKNEN,AKTAN,MAX(AKTNO) m FROM AKAIA GROUP BY AKNEN,AKTAN) v "
             "LEFT JOIN ACN1A ON AGTYP=2 AND AGNEN=v.AKNEN AND AGTAN=v.AKTAN WHERE AGTNO IS NULL OR AGTNO<v.m"},
            {"rows without their history row",
             "SELECT COUNT(*) FROM AKAIA a WHERE NOT EXISTS (SELECT 1 FROM CKAIA c WHERE c.CKNEN=a.AKNEN AND "
             "c.CKTAN=a.AKTAN AND c.CKTNO=a.AKTNO AND c.CKRKB=a.AKRKB AND c.CKGYO=a.AKGYO AND c.CKLGKB=10)"},
            {"history rows of rows never stored",
             "SELECT (SELECT COUNT(*) FROM CKAIA)-(SELECT COUNT(*) FROM AKAIA)"},
        };
        for (const auto& [what, sql] : checks)
            QVERIFY2(root.value(QString::fromLatin1(sql)).toInt() == 0, where + ": " + what);
        QSet<QString> stored;
        // Header rows give one "year unit number" text per voucher. It is compared as text with
        // the committed lines, so both must be in the same form.
        for (const QVariantList& r :
             root.rows("SELECT AKNEN||' '||AKTAN||' '||AKTNO FROM AKAIA WHERE AKRKB=0"))
            stored << r.at(0).toString();
        for (const QString& number : committed)
            QVERIFY2(stored.contains(number), where + ": committed voucher lost: " + number.toLatin1());
    }
};

ZEPU_TEST_CLASS(VoucherCrashTest)
#include "VoucherCrashTest.moc"
