#include "MaintenanceFixture.h"
#include "maintenance/MaintenanceScreens.h"
#include "support/Keys.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using zepu::maintenance::BatchScreen;
using zepu::platform::Answer;
using zepu::screens::Step;
using namespace zepu::test;

namespace {
using Opener = BatchScreen* (*)(QWidget*);

Opener opener(const QString& form) {
    if (form == "AE1010FRM") return zepu::maintenance::openDataInitialisationScreen;
    if (form == "AS1010FRM") return zepu::maintenance::openDatabaseBackupScreen;
    return zepu::maintenance::openSystemBackupScreen;
}

QStringList labels(const BatchScreen& screen) {
    QStringList out;
    for (const QLabel* l : screen.findChildren<QLabel*>())
        out << l->text();
    return out;
}

// A sound backup folder as the script would leave it: the database file copied while nothing writes.
QString makeBackup(const TestRoot& root, const QString& folder) {
    QDir().mkpath(folder);
    QFile::copy(root.databasePath(), folder + "/ZEPU_DB");
    return folder;
}
} // namespace

class BatchScreensTest : public QObject {
    Q_OBJECT
private slots:
    // Each batch screen opens waiting with its caption; F12 is off; the choice starts on its
    // first item and has the focus; the whole-system backup has no choice and focuses nothing.
    void opensWaiting_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("choice");
        QTest::newRow("initialisation") << "AE1010FRM"
                                        << "データの初期化" << 0;
        QTest::newRow("database") << "AS1010FRM"
                                  << "データベースバックアップ" << 0;
        QTest::newRow("whole system") << "ASA010FRM"
                                      << "システム全体バックアップ" << -1;
    }
    void opensWaiting() {
        QFETCH(QString, form);
        QFETCH(QString, caption);
        QFETCH(int, choice);
        BatchFixture f(opener(form));
        QCOMPARE(f.screen->objectName(), form);
        QCOMPARE(f.screen->windowTitle(), caption);
        QCOMPARE(f.screen->step(), Step::DSP1);
        QCOMPARE(f.screen->choice(), choice);
        QVERIFY(f.screen->functionButton(3)->isEnabled());
        QVERIFY(!f.screen->functionButton(12)->isEnabled());
        auto* focused = qobject_cast<QRadioButton*>(QApplication::focusWidget());
        QCOMPARE(focused != nullptr, choice >= 0);
        if (focused) QCOMPARE(focused->parent()->objectName(), "rgbSND");
    }

    // The restore hints name this machine's folders, never a Windows drive, and say every running copy of
    // the program must be closed first.
    void restoreHintsShowThisMachinesPaths_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("database") << "AS1010FRM"
                                  << QStringList{"　「%1/@ZEPU/@OBJ/@DB_Backup/ZEPU_DB_日付+時間」",
                                                 "　「%1/@ZEPU」　フォルダーに貼り付けてください。"};
        QTest::newRow("whole system")
            << "ASA010FRM"
            << QStringList{"　「%1/@ZEPU」のフォルダーを削除してください。",
                           "　「%1/@ZEPU+日付+時間」のフォルダー名を", "　「%1/@ZEPU」に変更してください。"};
    }
    void restoreHintsShowThisMachinesPaths() {
        QFETCH(QString, form);
        QFETCH(QStringList, expected);
        BatchFixture f(opener(form));
        const QStringList shown = labels(*f.screen);
        for (const QString& line : expected)
            QVERIFY2(shown.contains(line.arg(f.root.root())), qPrintable(line));
        QVERIFY(shown.contains("※戻す前に、起動しているこのプログラムをすべて終了してください。"));
        QVERIFY(!shown.join('\n').contains("C:\\"));
    }

    // After the one confirmation the screen's script runs with its argument ("1" deletes the
    // earlier backups, "2" keeps them, none for the whole system) behind the modal progress window;
    // the end text follows a sound copy.
    void startsItsScriptWithItsArgument_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("endText");
        QTest::newRow("database, delete earlier") << "AS1010FRM" << 0 << QStringList{"AS1010.sh", "1"}
                                                  << "データベースのバックアップをしてもよいですか？"
                                                  << "データベースのバックアップを終了しました";
        QTest::newRow("database, keep earlier") << "AS1010FRM" << 1 << QStringList{"AS1010.sh", "2"}
                                                << "データベースのバックアップをしてもよいですか？"
                                                << "データベースのバックアップを終了しました";
        QTest::newRow("whole system") << "ASA010FRM" << -1 << QStringList{"ASA010.sh"}
                                      << "システム全体ののバックアップをしてもよいですか？"
                                      << "システム全体ののバックアップを終了しました";
    }
    void startsItsScriptWithItsArgument() {
        QFETCH(QString, form);
        QFETCH(int, item);
        QFETCH(QStringList, command);
        QFETCH(QString, question);
        QFETCH(QString, endText);
        BatchFixture f(opener(form));
        RecordingShell shell;
        const QString folder = form == "AS1010FRM" ? f.dbBackups() + "/ZEPU_DB_20240101000000"
                                                   : f.root.root() + "/@ZEPU20240101000000";
        shell.batchOutput = {"バックアップ先: " + makeBackup(f.root, folder), "終了"};
        QString modalOutput;
        QString lineDuring;
        shell.whileBatchRuns = [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == "ScriptProgress") modalOutput = modal->windowTitle();
            lineDuring = f.screen->messageLine();
        };
        if (item >= 0) f.choose(item);
        f.next();

        command[0] = f.root.objFolder() + '/' + command[0];
        QCOMPARE(shell.batches, QList<QStringList>{command});
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.shown[0].caption, "バックアップの確認");
        QCOMPARE(f.prompter.shown[0].text, question);
        QCOMPARE(modalOutput, f.screen->windowTitle());
        QVERIFY(lineDuring.endsWith("を開始します"));
        QCOMPARE(f.screen->messageLine(), endText);
        QCOMPARE(f.screen->step(), Step::DSP1);
        // F13 offers the confirmation again; No starts nothing and leaves the message line.
        f.prompter.answers.enqueue(Answer::No);
        f.next();
        QCOMPARE(shell.batches.size(), 1);
        QCOMPARE(f.screen->messageLine(), endText);
    }

    // A script that fails is an error with its last lines; the end text is not shown.
    void failingScriptIsAnError() {
        BatchFixture f(zepu::maintenance::openDatabaseBackupScreen);
        RecordingShell shell;
        shell.batchExitCode = 1;
        shell.batchOutput = {"データベースのバックアップを開始します", "データベースを複製できません"};
        f.next();
        QCOMPARE(f.screen->messageLine(), "データベースのバックアップに失敗しました");
        const QString box = f.prompter.shown.last().text;
        QVERIFY2(
            box.startsWith(
                "データベースのバックアップに失敗しました\nバックアップの処理が終了コード 1 で終わりました"),
            qPrintable(box));
        QVERIFY(box.endsWith("データベースを複製できません"));
    }

    // With @ZEPU reached through a symbolic link the backups land beside the link, as the program names
    // the root, and the program takes them: the end text, no error, and the initialisation goes on.
    void backupsThroughALinkedRoot_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("endText");
        QTest::addColumn<QString>("folder"); // where the backup lands, below the root
        QTest::addColumn<int>("confirmations");
        QTest::newRow("database") << "AS1010FRM"
                                  << "データベースのバックアップを終了しました"
                                  << "@ZEPU/@OBJ/@DB_Backup/ZEPU_DB_" << 1;
        QTest::newRow("whole system") << "ASA010FRM"
                                      << "システム全体ののバックアップを終了しました"
                                      << "@ZEPU2" << 1;
        QTest::newRow("initialisation") << "AE1010FRM"
                                        << "データの初期化が終了しました"
                                        << "@ZEPU2" << 2;
    }
    void backupsThroughALinkedRoot() {
        QFETCH(QString, form);
        QFETCH(QString, endText);
        QFETCH(QString, folder);
        QFETCH(int, confirmations);
        BatchFixture f(opener(form));
        moveBehindLink(f.root);
        f.next();
        QCOMPARE(f.prompter.texts().mid(confirmations), QStringList());
        QCOMPARE(f.screen->messageLine(), endText);
        const QFileInfo landed(f.root.root() + '/' + folder);
        QCOMPARE(foldersStartingWith(landed.path(), landed.fileName()).size(), 1);
        QCOMPARE(QDir(f.root.root() + "/elsewhere")
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"zepu-target"});
    }

    // The real database script: "1" leaves the new backup alone, "2" keeps the earlier one too.
    void databaseBackupDeletesOrKeepsTheEarlierOnes_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("earlierKept");
        QTest::newRow("1") << 0 << false;
        QTest::newRow("2") << 1 << true;
    }
    void databaseBackupDeletesOrKeepsTheEarlierOnes() {
        QFETCH(int, item);
        QFETCH(bool, earlierKept);
        BatchFixture f(zepu::maintenance::openDatabaseBackupScreen);
        makeBackup(f.root, f.dbBackups() + "/ZEPU_DB_20200101000000");
        f.choose(item);
        f.next();
        QCOMPARE(f.screen->messageLine(), "データベースのバックアップを終了しました");
        QStringList folders = foldersStartingWith(f.dbBackups(), "ZEPU_DB_");
        QCOMPARE(folders.size(), earlierKept ? 2 : 1);
        QCOMPARE(folders.contains("ZEPU_DB_20200101000000"), earlierKept);
        const QString copy = f.dbBackups() + '/' + folders.last() + "/ZEPU_DB";
        QCOMPARE(rowsOf(copy, "PRAGMA integrity_check"), (QList<QVariantList>{{"ok"}}));
        QCOMPARE(rowsOf(copy, "SELECT count(*) FROM AKAIA"), (QList<QVariantList>{{"2"}}));
    }

    // The real whole-system script never writes into a folder that exists: a name taken in this
    // second (or the next two) is skipped, and the earlier folders keep what they held.
    void systemBackupNeverOverwrites() {
        BatchFixture f(zepu::maintenance::openSystemBackupScreen);
        const QDateTime now = QDateTime::currentDateTime();
        QStringList taken;
        for (int s = 0; s < 3; ++s) {
            taken << "@ZEPU" + now.addSecs(s).toString("yyyyMMddHHmmss");
            QDir(f.root.root()).mkpath(taken.last());
            QFile marker(f.root.root() + '/' + taken.last() + "/earlier");
            QVERIFY(marker.open(QIODevice::WriteOnly));
        }
        f.next();
        QCOMPARE(f.screen->messageLine(), "システム全体ののバックアップを終了しました");
        const QStringList folders = foldersStartingWith(f.root.root(), "@ZEPU2");
        QCOMPARE(folders.size(), 4);
        for (const QString& t : taken) {
            QVERIFY(QFile::exists(f.root.root() + '/' + t + "/earlier"));
            QVERIFY(!QFile::exists(f.root.root() + '/' + t + "/ZEPU_DB"));
        }
        const QString made = f.root.root() + '/' + folders.last();
        QVERIFY(!taken.contains(folders.last()));
        QVERIFY(QFile::exists(made + "/@OBJ/USER.ini"));
        QVERIFY(QFile::exists(made + "/@OBJ/AS1010.sh"));
        QCOMPARE(rowsOf(made + "/ZEPU_DB", "SELECT count(*) FROM AKTNA"), (QList<QVariantList>{{"2"}}));
    }
};

ZEPU_TEST_CLASS(BatchScreensTest)
#include "BatchScreensTest.moc"
