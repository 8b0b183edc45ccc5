#include "MaintenanceFixture.h"
#include "maintenance/BackupRunner.h"
#include "support/TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <csignal>
#include <unistd.h>

using zepu::maintenance::BackupKind;
using zepu::maintenance::BackupResult;
using zepu::maintenance::BackupRunner;
using namespace zepu::test;

namespace {
QString scriptOf(const TestRoot& root, BackupKind kind) {
    return root.objFolder() + (kind == BackupKind::Database ? "/AS1010.sh" : "/ASA010.sh");
}

QStringList argumentsOf(BackupKind kind) {
    return kind == BackupKind::Database ? QStringList{"2"} : QStringList{};
}

// The folder a kind's backups go to, with everything the script may write there.
QString parentOf(const TestRoot& root, BackupKind kind) {
    return kind == BackupKind::Database ? root.objFolder() + "/@DB_Backup" : root.root();
}

// The folders a user would take for a backup of the kind.
QStringList backupLike(const TestRoot& root, BackupKind kind) {
    QStringList names = kind == BackupKind::Database ? foldersStartingWith(parentOf(root, kind), "ZEPU_DB_")
                                                     : foldersStartingWith(root.root(), "@ZEPU");
    names.removeAll("@ZEPU");
    return names;
}

// What the run wrote below the kind's parent (hidden entries too); beside the root, the root itself
// is not the run's.
QFileInfoList written(const TestRoot& root, BackupKind kind) {
    QFileInfoList out;
    const QString live = kind == BackupKind::WholeSystem ? root.root() + "/@ZEPU" : QString("-");
    QDirIterator it(parentOf(root, kind),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        if (info.filePath() != live && !info.filePath().startsWith(live + '/')) out << info;
    }
    return out;
}
} // namespace

class BackupScriptsTest : public QObject {
    Q_OBJECT
private slots:
    // A run killed with everything it started (as by a power cut) at a moment of its work: every
    // folder named like a backup holds a sound, complete database, and the next run succeeds and
    // leaves nothing of the killed one behind.
    void killedRunLeavesNoBrokenBackup_data() {
        QTest::addColumn<BackupKind>("kind");
        QTest::addColumn<QString>(
            "moment"); // "folder": its first folder is made; "copy": the copy is being written
        QTest::newRow("database, folder made") << BackupKind::Database << "folder";
        QTest::newRow("database, copy under way") << BackupKind::Database << "copy";
        QTest::newRow("whole system, folder made") << BackupKind::WholeSystem << "folder";
        QTest::newRow("whole system, copy under way") << BackupKind::WholeSystem << "copy";
    }
    void killedRunLeavesNoBrokenBackup() {
        QFETCH(BackupKind, kind);
        QFETCH(QString, moment);
        TestRoot root;
        installScripts(root);
        fillBook(root);
        auto dml = root.openDataModule();

        QProcess run;
        run.setChildProcessModifier([] { ::setsid(); }); // its own group: the kill takes its children too
        run.start("/bin/sh", QStringList{scriptOf(root, kind)} + argumentsOf(kind));
        QVERIFY(run.waitForStarted());
        const auto reached = [&] {
            for (const QFileInfo& f : written(root, kind))
                if (moment == "folder" ? f.isDir() : f.fileName() == "ZEPU_DB" && f.size() > 0) return true;
            return false;
        };
        while (!reached() && !run.waitForFinished(1)) {
        }
        QVERIFY2(run.state() == QProcess::Running,
                 ("the script ended before the moment: " + run.readAll()).constData());
        const pid_t group = static_cast<pid_t>(run.processId());
        ::kill(-group, SIGKILL);
        run.waitForFinished();

        for (const QString& name : backupLike(root, kind)) {
            const QString problem = BackupRunner::checkCopy(parentOf(root, kind) + '/' + name + "/ZEPU_DB");
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        const BackupResult next = BackupRunner::run(kind, argumentsOf(kind));
        QVERIFY2(next.succeeded, qPrintable(next.failure + '\n' + next.output.join('\n')));
        QStringList hidden =
            QDir(parentOf(root, kind)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        hidden = hidden.filter(QRegularExpression("^\\."));
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(' ')));
    }

    // A script that fails before it has made anything removes nothing, whatever its caller's
    // environment names: a "dest" or "work" handed down is not its folder.
    void earlyFailureRemovesNothingOfTheCaller_data() {
        QTest::addColumn<BackupKind>("kind");
        QTest::newRow("database") << BackupKind::Database;
        QTest::newRow("whole system") << BackupKind::WholeSystem;
    }
    void earlyFailureRemovesNothingOfTheCaller() {
        QFETCH(BackupKind, kind);
        TestRoot root;
        installScripts(root);
        QVERIFY(QFile::remove(root.databasePath()));
        const QString victim = root.root() + "/victim";
        QDir().mkpath(victim + "/inside");
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("dest", victim);
        env.insert("work", victim);
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start("/bin/sh", QStringList{scriptOf(root, kind)} + argumentsOf(kind));
        QVERIFY(run.waitForFinished());
        const QString output = QString::fromUtf8(run.readAll());
        QCOMPARE(run.exitCode(), 1);
        QVERIFY2(output.contains("データベース " + root.databasePath() + " がありません"),
                 qPrintable(output));
        QVERIFY(QFileInfo(victim + "/inside").isDir());
    }
};

ZEPU_TEST_CLASS(BackupScriptsTest)
#include "BackupScriptsTest.moc"
