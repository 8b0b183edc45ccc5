#include "MaintenanceFixture.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "maintenance/MaintenanceScreens.h"
#include "platform/Shell.h"
#include "support/HeldWriteLock.h"
#include "support/Keys.h"
#include "support/OtherProgram.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using zepu::maintenance::BatchScreen;
using zepu::platform::Answer;
using zepu::platform::MessageIcon;
using zepu::screens::Step;
using namespace zepu::test;

Q_DECLARE_METATYPE(HeldWriteLock::Kind)

namespace {
const QStringList kCleared = {"AKTNA", "ASWJA", "ATKJA", "AKMZA", "AKAIA", "CKTNA",
                              "CSWJA", "CTKJA", "CKMZA", "CCN1A", "CKAIA"};

struct InitFixture : BatchFixture {
    InitFixture() : BatchFixture(zepu::maintenance::openDataInitialisationScreen) {}
    QList<QVariantList> controlTypes() const {
        return root.rows("SELECT AGTYP, count(*) FROM ACN1A GROUP BY AGTYP ORDER BY AGTYP");
    }
    // The database of the one whole-system backup beside the root.
    QString backupCopy() const {
        const QStringList copies = foldersStartingWith(root.root(), "@ZEPU2");
        return copies.size() == 1 ? root.root() + '/' + copies.first() + "/ZEPU_DB" : QString();
    }
};

// The real backup scripts, with a moment just before one starts and one just after it has ended.
struct HookedShell : zepu::platform::DesktopShell {
    std::function<void()> before;
    std::function<void()> after;
    HookedShell() { Shell::install(this); }
    ~HookedShell() override { Shell::install(nullptr); }
    int runBatchToEnd(const QString& batchPath, const QStringList& arguments,
                      const std::function<void(const QString&)>& line) override {
        if (before) before();
        const int code = DesktopShell::runBatchToEnd(batchPath, arguments, line);
        if (after) after();
        return code;
    }
};

// The other program's save of accounting unit `unit`, as its screen saves one, with its wait for the
// file's lock cut short: empty when it committed, else the text its box shows.
QString otherProgramSaves(OtherProgram& other, int unit) {
    return other.get([unit] {
        zepu::data::DataModule& dml = zepu::data::DataModule::instance();
        dml.exec("PRAGMA busy_timeout=50");
        try {
            zepu::data::Transaction transaction(dml);
            zepu::data::TableStore(zepu::data::tables::accountingUnits())
                .add({unit, QStringLiteral("A"), QStringLiteral("他のプログラム"), 0},
                     QDateTime::currentDateTime());
            transaction.commit();
            return QString();
        } catch (const zepu::AppError& e) {
            return e.text();
        }
    });
}

const QString kWriting =
    QStringLiteral("他のプログラムがデータを更新中です。しばらくしてからもう一度実行して下さい。");
} // namespace

class DataInitialisationTest : public QObject {
    Q_OBJECT
private slots:
    // Without a backup: after both confirmations the working data and their history are gone, the
    // voucher counters with them; accounts, settings, names, tax codes, the processing year and the
    // basic information stay, as do their history and the work tables. No script is started.
    void clearsTheWorkingDataAndKeepsTheRest() {
        InitFixture f;
        RecordingShell shell;
        const auto before = f.rowCounts();
        QCOMPARE(f.controlTypes(), (QList<QVariantList>{{1, 1}, {2, 2}, {3, 1}}));
        f.choose(1);
        QCOMPARE(f.screen->choice(), 1);
        f.next();

        QCOMPARE(f.prompter.shown.size(), 2);
        QCOMPARE(f.prompter.shown[0].caption, "初期化の確認");
        QCOMPARE(f.prompter.shown[0].text, "データを初期化してもよいですか？");
        QCOMPARE(f.prompter.shown[1].caption, "初期化の再確認");
        QCOMPARE(f.prompter.shown[1].text, "本当に初期化してもよいですか？");
        QCOMPARE(f.prompter.shown[1].icon, MessageIcon::Information);
        QVERIFY(shell.batches.isEmpty());
        QCOMPARE(f.screen->messageLine(), "データの初期化が終了しました");
        QCOMPARE(f.screen->step(), Step::DSP1);

        const auto after = f.rowCounts();
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (kCleared.contains(it.key()))
                QVERIFY2(after[it.key()] == 0, qPrintable(it.key()));
            else if (it.key() != "ACN1A")
                QVERIFY2(after[it.key()] == it.value() && it.value() > 0, qPrintable(it.key()));
        }
        QCOMPARE(f.controlTypes(), (QList<QVariantList>{{1, 1}, {3, 1}}));
        QCOMPARE(f.root.value("SELECT AGTNO FROM ACN1A WHERE AGTYP=1"), QVariant(2026));
    }

    // No at either box: nothing starts and nothing changes; the screen waits again.
    void noAtEitherConfirmationChangesNothing_data() {
        QTest::addColumn<QList<Answer>>("answers");
        QTest::newRow("first") << QList<Answer>{Answer::No};
        QTest::newRow("second") << QList<Answer>{Answer::Yes, Answer::No};
    }
    void noAtEitherConfirmationChangesNothing() {
        QFETCH(QList<Answer>, answers);
        InitFixture f;
        RecordingShell shell;
        const auto before = f.rowCounts();
        f.prompter.answers.append(answers);
        f.next();
        QCOMPARE(f.prompter.shown.size(), answers.size());
        QVERIFY(shell.batches.isEmpty());
        QCOMPARE(f.rowCounts(), before);
        QCOMPARE(f.screen->step(), Step::DSP1);
        QVERIFY(f.screen->messageLine().isEmpty());
    }

    // With "backup first" the whole-system script runs behind a modal progress window; unless it
    // ends with 0 and names a sound copy, nothing is cleared and its last output is shown.
    void failedBackupStopsTheClearing_data() {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("output");
        QTest::addColumn<QString>("shownLine");
        QTest::newRow("script failed")
            << 1 << QStringList{"開始", "データベースを複製できません"} << "データベースを複製できません";
        QTest::newRow("no copy reported") << 0 << QStringList{"終了しました"} << "終了しました";
        QTest::newRow("not a backup folder")
            << 0 << QStringList{"バックアップ先: /tmp"} << "バックアップ先: /tmp";
    }
    void failedBackupStopsTheClearing() {
        QFETCH(int, exitCode);
        QFETCH(QStringList, output);
        QFETCH(QString, shownLine);
        InitFixture f;
        RecordingShell shell;
        shell.batchExitCode = exitCode;
        shell.batchOutput = output;
        QString modal;
        shell.whileBatchRuns = [&] {
            const QWidget* w = QApplication::activeModalWidget();
            if (w && w->isVisible()) modal = w->objectName();
        };
        const auto before = f.rowCounts();
        f.next();

        QCOMPARE(shell.batches, (QList<QStringList>{{f.root.objFolder() + "/ASA010.sh"}}));
        QCOMPARE(modal, "ScriptProgress");
        QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == f.screen.get());
        QCOMPARE(f.rowCounts(), before);
        QCOMPARE(f.screen->messageLine(), "データの初期化が中断しました");
        QCOMPARE(f.prompter.shown.size(), 3);
        const QString box = f.prompter.shown.last().text;
        QVERIFY2(box.startsWith("システム全体のバックアップに失敗しました\n"), qPrintable(box));
        QVERIFY2(box.section(QLatin1Char('\n'), -1).startsWith(shownLine), qPrintable(box));
        QCOMPARE(f.screen->step(), Step::DSP1);
    }

    // The real whole-system script: the copy beside the root holds the data as they were, then the
    // live tables are cleared.
    void backupFirstThenClears() {
        InitFixture f;
        const auto before = f.rowCounts();
        f.next();
        QCOMPARE(f.screen->messageLine(), "データの初期化が終了しました");
        const QStringList copies = foldersStartingWith(f.root.root(), "@ZEPU2");
        QCOMPARE(copies.size(), 1);
        const QString copy = f.root.root() + '/' + copies.first() + "/ZEPU_DB";
        QCOMPARE(rowsOf(copy, "PRAGMA integrity_check"), (QList<QVariantList>{{"ok"}}));
        for (const QString& table : kCleared) {
            QCOMPARE(rowsOf(copy, "SELECT count(*) FROM " + table).value(0).value(0).toLongLong(),
                     before[table]);
            QCOMPARE(f.root.value("SELECT count(*) FROM " + table), QVariant(0));
        }
    }

    // The other copy of the program saves a unit at each moment of an initialisation with its backup:
    // each save ends in the backup, in the file, or is refused with the busy text; none is lost in
    // between. From the backup's start to the clear's commit the initialisation holds the file's
    // write lock, while the script still reads the file.
    void theOtherProgramsSavesAreNeverLost_data() {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<QString>("endsIn"); // "backup", "file" or "refused"
        QTest::newRow("before the run") << "before the run"
                                        << "backup";
        QTest::newRow("as the backup starts") << "as the backup starts"
                                              << "refused";
        QTest::newRow("between the copy and the clear") << "between the copy and the clear"
                                                        << "refused";
        QTest::newRow("after the clear") << "after the clear"
                                         << "file";
    }
    void theOtherProgramsSavesAreNeverLost() {
        QFETCH(QString, moment);
        QFETCH(QString, endsIn);
        InitFixture f;
        OtherProgram other(f.root.databasePath());
        HookedShell shell;
        QString refusal;
        const auto save = [&] { refusal = otherProgramSaves(other, 77); };
        if (moment == "before the run") save();
        if (moment == "as the backup starts") shell.before = save;
        if (moment == "between the copy and the clear") shell.after = save;
        f.next();
        QCOMPARE(f.screen->messageLine(), "データの初期化が終了しました");
        if (moment == "after the clear") save();

        const QString sql = "SELECT count(*) FROM AKTNA WHERE AATAN=77";
        const bool inBackup = rowsOf(f.backupCopy(), sql).value(0).value(0).toInt() == 1;
        const bool inFile = f.root.value(sql).toInt() == 1;
        QVERIFY2(!refusal.isEmpty() || inBackup || inFile,
                 "a committed save is in neither the backup nor the file");
        QCOMPARE(refusal, endsIn == "refused" ? kWriting : QString());
        QCOMPARE(inBackup, endsIn == "backup");
        QCOMPARE(inFile, endsIn == "file");
        QCOMPARE(f.root.value("SELECT count(*) FROM AKAIA"), QVariant(0));
    }

    // Another program holding the file past the busy wait stops the run and nothing is cleared: the
    // boxes after the confirmations are the initialisation's numbered message, once, then the error
    // box saying why; the other program's own work ends well. A writer keeps the run from starting,
    // so no backup is made; a reader (a long report) lets the backup run inside the clear's
    // transaction and keeps only its commit out.
    void anotherProgramHoldingTheFileStopsTheRun_data() {
        QTest::addColumn<HeldWriteLock::Kind>("kind");
        QTest::addColumn<bool>("backedUp");
        QTest::addColumn<QString>("why");
        QTest::newRow("another program writes") << HeldWriteLock::Kind::Write << false << kWriting;
        QTest::newRow("another program reads")
            << HeldWriteLock::Kind::Read << true
            << QStringLiteral(
                   "他のプログラムがファイルを使用中です。しばらくしてからもう一度実行して下さい。");
    }
    void anotherProgramHoldingTheFileStopsTheRun() {
        QFETCH(HeldWriteLock::Kind, kind);
        QFETCH(bool, backedUp);
        QFETCH(QString, why);
        InitFixture f;
        HookedShell shell;
        bool scriptStarted = false;
        shell.before = [&] { scriptStarted = true; };
        const auto before = f.rowCounts();
        auto other = holdFile(f.root.databasePath(), kind);
        f.next();
        QCOMPARE(scriptStarted, backedUp);
        QCOMPARE(f.prompter.texts(),
                 (QStringList{"データを初期化してもよいですか？", "本当に初期化してもよいですか？",
                              "[101]データの初期化時にエラーが発生しました", why}));
        QCOMPARE(f.prompter.shown[2].icon, MessageIcon::None);
        QCOMPARE(f.prompter.shown[3].icon, MessageIcon::Error);
        QCOMPARE(f.screen->messageLine(), "データの初期化に失敗しました");
        other->release();
        QVERIFY(other->committed());
        auto after = f.rowCounts();
        if (kind == HeldWriteLock::Kind::Write) {
            QCOMPARE(after["CKTNA"], before["CKTNA"] + 1);
            after["CKTNA"] = before["CKTNA"];
        }
        QCOMPARE(after, before);
        QCOMPARE(f.backupCopy().isEmpty(), !backedUp);
    }

    // A failure in any step rolls the whole clearing back: the step's numbered message, then the
    // initialisation's, then the database's text; the message line says the initialisation failed
    // (not the failing step's running text) and the screen stays in its confirmation, where F12 goes
    // back.
    void failureMidwayClearsNothing_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("vouchers") << "AKAIA"
                                  << "[205]会計データ初期化時にエラーが発生しました";
        QTest::newRow("last history table") << "CKAIA"
                                            << "[207]ログ(履歴)ファイル初期化時にエラーが発生しました";
    }
    void failureMidwayClearsNothing() {
        QFETCH(QString, table);
        QFETCH(QString, message);
        InitFixture f;
        RecordingShell shell;
        f.root.exec("CREATE TRIGGER stop BEFORE DELETE ON " + table +
                    " BEGIN SELECT RAISE(ABORT, 'injected'); END;");
        const auto before = f.rowCounts();
        f.choose(1);
        f.next();
        QCOMPARE(f.prompter.texts().mid(2),
                 (QStringList{message, "[101]データの初期化時にエラーが発生しました", "injected."}));
        QCOMPARE(f.rowCounts(), before);
        QCOMPARE(f.screen->messageLine(), QStringLiteral("データの初期化に失敗しました"));
        QCOMPARE(f.screen->step(), Step::DSP9);
        QVERIFY(f.screen->functionButton(12)->isEnabled());
        press(f.screen.get(), Qt::Key_F12);
        QCOMPARE(f.screen->step(), Step::DSP1);
        QVERIFY(!f.screen->functionButton(12)->isEnabled());
    }
};

ZEPU_TEST_CLASS(DataInitialisationTest)
#include "DataInitialisationTest.moc"
