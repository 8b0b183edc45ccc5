/*
 * Tests BackupRunner::run against the real backup scripts installed into a test root, and against
 * a RecordingShell that fakes the script's exit code and output. The real-script cases check three
 * things: a copy made while the program holds the database open, a copy made while commits keep
 * arriving, and a failing copy after a page of the accounts table is spoiled. The faked cases show
 * that run accepts a backup only when the script exits 0, names a dated folder under @DB_Backup,
 * and that folder's ZEPU_DB passes the integrity and table checks. Each test builds its own
 * TestRoot.
 */
#include "maintenance/BackupRunner.h"
#include "MaintenanceFixture.h"
#include "platform/AppError.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

using zepu::maintenance::BackupKind;
using zepu::maintenance::BackupResult;
using zepu::maintenance::BackupRunner;
using namespace zepu::test;

namespace {
// Database backups land here, in folders named ZEPU_DB_ followed by fourteen digits of date and
// time; the tests list this folder to see what a run left behind.
QString dbBackups(const TestRoot& root) {
    return root.objFolder() + "/@DB_Backup";
}

// Spoils a b-tree page of the accounts table: the copy, which reads every row, stops on it.
void corruptAccounts(const TestRoot& root) {
    // rootpage is a 1-based page number, so the table's page starts at (page - 1) * size; for
    // example, page 3 with 4096-byte pages starts at 8192.
    const qint64 page = root.value("SELECT rootpage FROM sqlite_master WHERE name='AKMKA'").toLongLong();
    const qint64 size = root.value("PRAGMA page_size").toLongLong();
    QFile f(root.databasePath());
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek((page - 1) * size));
    // Sixty-four 0xff bytes over the start of the page overwrite its b-tree header, so a full read
    // of AKTNA... of AKMKA reports a malformed image.
    f.write(QByteArray(64, '\xff'));
}
} // namespace

class BackupRunnerTest : public QObject {
    Q_OBJECT
private slots:
    // The program holds the database open, with a read under way and a write committed just
    // before: the copy passes the check and holds that write, and the read goes on afterwards.
    void copiesTheDatabaseTheProgramHoldsOpen() {
        TestRoot root;
        installScripts(root);
        fillTables(root);
        auto dml = root.openDataModule();
        // The insert commits before run starts, so the copy can only hold row 42 if it reflects
        // the live database and not an older file state.
        dml->exec("INSERT INTO AKTNA VALUES (?, 'A', ?, 0)", {42, QStringLiteral("直前の書込み")});
        // One row of this query is consumed before the backup; the next() calls afterwards prove
        // the open statement survives the copy and still yields the second row.
        QSqlQuery open = dml->exec("SELECT AATAN FROM AKTNA ORDER BY AATAN");
        QVERIFY(open.next());
        QStringList lines;
        const BackupResult r =
            BackupRunner::run(BackupKind::Database, {"2"}, [&](const QString& l) { lines << l; });
        QVERIFY2(r.succeeded, qPrintable(r.failure + '\n' + r.output.join('\n')));
        // The callback gets each output line as it arrives, in the same order that run returns in
        // r.output.
        QCOMPARE(lines, r.output);
        QCOMPARE(lines.last(), "データベースのバックアップが終了しました");
        QVERIFY(r.folder.startsWith(dbBackups(root) + "/ZEPU_DB_"));
        const QString copy = r.folder + "/ZEPU_DB";
        QCOMPARE(rowsOf(copy, "PRAGMA integrity_check"), (QList<QVariantList>{{"ok"}}));
        QCOMPARE(rowsOf(copy, "SELECT AATNM FROM AKTNA WHERE AATAN=42"),
                 (QList<QVariantList>{{"直前の書込み"}}));
        QVERIFY(open.next());
        QCOMPARE(open.value(0).toInt(), 2);
    }

    // Another connection commits in a loop on a large book while the script copies it: the backup
    // succeeds, and the writer is never turned away.
    void copiesWhileAnotherConnectionCommits_data() {
        QTest::addColumn<BackupKind>("kind");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("database") << BackupKind::Database << QStringList{"2"};
        QTest::newRow("whole system") << BackupKind::WholeSystem << QStringList{};
    }
    void copiesWhileAnotherConnectionCommits() {
        QFETCH(BackupKind, kind);
        QFETCH(QStringList, arguments);
        TestRoot root;
        installScripts(root);
        fillBook(root);
        auto dml = root.openDataModule();
        bool scriptRuns = false;
        int commits = 0;
        int commitsWhileRunning = 0;
        QString writeFailure;
        QTimer writer;
        // A zero-interval timer fires only when the event loop turns, so commitsWhileRunning can
        // grow only if run serves events while the script runs.
        QObject::connect(&writer, &QTimer::timeout, [&] {
            try {
                // Keys start at 1000 and rise with every commit, so no insert collides with an
                // earlier row.
                dml->exec("INSERT INTO AKTNA VALUES (?, 'A', '書込み', 0)", {1000 + commits++});
                if (scriptRuns) ++commitsWhileRunning;
            } catch (const zepu::AppError& e) {
                writeFailure = e.text();
                writer.stop();
            }
        });
        writer.start(0);
        const BackupResult r = BackupRunner::run(kind, arguments, [&](const QString& l) {
            // A commit counts as concurrent only between the script's start line and its
            // destination line.
            if (l.endsWith("を開始します")) scriptRuns = true;
            if (l.startsWith("バックアップ先: ")) scriptRuns = false;
        });
        writer.stop();
        QVERIFY2(r.succeeded, qPrintable(r.failure + '\n' + r.output.join('\n')));
        QVERIFY2(writeFailure.isEmpty(), qPrintable(writeFailure));
        QVERIFY(commitsWhileRunning > 0);
    }

    // A copy that fails: the script fails with the database's reason, removes what it made and
    // deletes none of the earlier backups, even with "1".
    void failingScriptDeletesNothing() {
        TestRoot root;
        installScripts(root);
        // This dated folder is the kind of earlier backup that "1" would delete after a successful
        // copy; here it must survive the failure untouched.
        const QString earlier = dbBackups(root) + "/ZEPU_DB_20200101000000";
        QDir().mkpath(earlier);
        QFile::copy(root.databasePath(), earlier + "/ZEPU_DB");
        corruptAccounts(root);
        const BackupResult r = BackupRunner::run(BackupKind::Database, {"1"});
        QVERIFY(!r.succeeded);
        QCOMPARE(r.failure, "バックアップの処理が終了コード 1 で終わりました");
        QVERIFY2(r.output.join('\n').contains("database disk image is malformed"),
                 qPrintable(r.output.join('\n')));
        QCOMPARE(foldersStartingWith(dbBackups(root), "ZEPU_DB_"), QStringList{"ZEPU_DB_20200101000000"});
        // The listing includes hidden entries, so it also shows that no hidden work folder of the
        // failed run remains.
        QCOMPARE(QDir(dbBackups(root)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"ZEPU_DB_20200101000000"});
        QVERIFY(QFile::exists(earlier + "/ZEPU_DB"));
    }

    // Exit 0 is not enough: the script must name a backup folder of its kind whose copy is sound
    // and complete.
    void theReportedCopyIsChecked_data() {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("folder");     // under the root; empty: no folder line
        QTest::addColumn<QByteArray>("content"); // of its ZEPU_DB; "db": a copy of the database
        QTest::addColumn<QString>("failure");
        QTest::newRow("sound") << 0 << "@ZEPU/@OBJ/@DB_Backup/ZEPU_DB_20240101000000" << QByteArray("db")
                               << "";
        QTest::newRow("exit code") << 3 << "@ZEPU/@OBJ/@DB_Backup/ZEPU_DB_20240101000000" << QByteArray("db")
                                   << "バックアップの処理が終了コード 3 で終わりました";
        QTest::newRow("no folder line")
            << 0 << "" << QByteArray() << "バックアップの処理がバックアップ先を知らせませんでした";
        QTest::newRow("elsewhere") << 0 << "@ZEPU/ZEPU_DB_20240101000000" << QByteArray("db")
                                   << "はバックアップのフォルダーではありません";
        QTest::newRow("odd name") << 0 << "@ZEPU/@OBJ/@DB_Backup/ZEPU_DB_copy" << QByteArray("db")
                                  << "はバックアップのフォルダーではありません";
        QTest::newRow("no database") << 0 << "@ZEPU/@OBJ/@DB_Backup/ZEPU_DB_20240101000000" << QByteArray()
                                     << "がありません";
        // Garbage bytes are not an SQLite file, so the copy check reports an error.
        QTest::newRow("not a database")
            << 0 << "@ZEPU/@OBJ/@DB_Backup/ZEPU_DB_20240101000000"
            << QByteArray(
                   "garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage")
            << "の検査で誤りが見つかりました";
        // The "empty" row writes a zero-length ZEPU_DB, which SQLite opens as a database with no
        // tables, so the check finds tables missing.
        QTest::newRow("empty database") << 0 << "@ZEPU/@OBJ/@DB_Backup/ZEPU_DB_20240101000000"
                                        << QByteArray("empty") << "表がそろっていません";
    }
    void theReportedCopyIsChecked() {
        QFETCH(int, exitCode);
        QFETCH(QString, folder);
        QFETCH(QByteArray, content);
        QFETCH(QString, failure);
        TestRoot root;
        auto dml = root.openDataModule();
        // The shell only records the commands it is asked to run and answers with batchOutput and
        // batchExitCode, so the folder and file built below are all the check gets to see.
        RecordingShell shell;
        shell.batchExitCode = exitCode;
        if (!folder.isEmpty()) {
            // Folder paths in the rows are relative to the test root, so "elsewhere" lies outside
            // @DB_Backup.
            const QString path = root.root() + '/' + folder;
            QDir().mkpath(path);
            shell.batchOutput << "バックアップ先: " + path;
            if (content == "db") {
                QFile::copy(root.databasePath(), path + "/ZEPU_DB");
            } else if (!content.isEmpty()) {
                QFile f(path + "/ZEPU_DB");
                QVERIFY(f.open(QIODevice::WriteOnly));
                if (content != "empty") f.write(content);
            }
        }
        const BackupResult r = BackupRunner::run(BackupKind::Database, {"2"});
        // Every row must start exactly one script, AS1010.sh in the object folder, with the
        // argument "2".
        QCOMPARE(shell.batches, (QList<QStringList>{{root.objFolder() + "/AS1010.sh", "2"}}));
        // Success must match an empty expected failure; otherwise the reported failure needs only
        // to contain the row's fragment.
        QCOMPARE(r.succeeded, failure.isEmpty());
        QVERIFY2(failure.isEmpty() ? r.failure.isEmpty() : r.failure.contains(failure),
                 qPrintable(r.failure));
    }
};

ZEPU_TEST_CLASS(BackupRunnerTest)
#include "BackupRunnerTest.moc"
