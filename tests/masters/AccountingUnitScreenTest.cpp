/*
 * Drives the accounting unit master screen over a fresh root holding units 1, 3 and 12, typing
 * into the key, name and code fields and reading back AKTNA and its CKTNA history. The settings
 * passed to the fixture supply the workstation ID that each history row records. Queued prompter
 * answers decide confirmations, and answerModal answers the list or search an action opens. Mode
 * numbers switch between new (1), modify (2), delete (3) and display (4) before a key is typed.
 * Triggers, direct deletes and a held write lock make saves fail or meet another program's write.
 */
#include "masters/AccountingUnitMaster.h"
#include "platform/WinColor.h"
#include "support/GridProbe.h"
#include "support/HeldWriteLock.h"
#include "support/Keys.h"
#include "support/ScreenFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TestMain.h"
#include "support/TestRoot.h"

#include "screens/GridView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace zepu::test;
using zepu::platform::Answer;
using zepu::screens::MasterScreen;
using zepu::screens::Step;

namespace {

// A fresh install root with units 1, 3 and 12, the data module and the screen waiting on its key.
struct Fixture : ScreenFixture<MasterScreen> {
    // The ID keeps its trailing spaces; history rows record it as 'tulvo   ', padding included.
    explicit Fixture(const QByteArray& settings = "[WSID]\r\nID=tulvo   \r\n")
        : ScreenFixture(
              unitRows({{1, "本店", 10}, {3, "第二農場", 0}, {12, "加工部門", 200}}),
              [] { return zepu::masters::openAccountingUnitScreen(nullptr); }, settings) {}
    QLineEdit* key() const { return edit("fmiAATANe"); }
    QLineEdit* name() const { return edit("fmiAATNMe"); }
    QLineEdit* code() const { return edit("fmiAABRCe"); }
    // Enter on the key field runs the key check in the current mode.
    void enterKey(const QString& k) { enter("fmiAATANe", k); }
    using ScreenFixture::key;
    // In rowid order, so a change's before row precedes its after row; columns 5 to 7 are
    // workstation, date and time.
    QList<QVariantList> history() const {
        return root.rows(
            "SELECT CATAN, CAJTC, CATNM, CABRC, CALGKB, CAWSID, CADATE, CATIME FROM CKTNA ORDER BY rowid");
    }
};

// Answers the next modal list or search dialog: clicks the row whose unit column shows `unit`,
// or, with an empty unit, leaves with F12. Records the dialog's name.
void answerModal(const QString& unit, QString* dialogName) {
    // Runs when the next modal opens, so it must be set before the action that opens the dialog.
    onModal([unit, dialogName](QWidget* dialog) {
        *dialogName = dialog->objectName();
        auto* grid = dialog->findChild<zepu::screens::GridView*>();
        for (int r = 0; !unit.isEmpty() && grid && r < grid->proxy()->rowCount(); ++r) {
            // Cells may carry padding, so the text is trimmed before it is compared with the
            // wanted unit.
            if (cellText(grid, r, QStringLiteral("会計単位")).trimmed() != unit) continue;
            clickRow(grid, r);
            return;
        }
        // Reached when the unit is empty, no grid exists or no row matches; F12 leaves without a
        // pick.
        QTest::keyClick(dialog, Qt::Key_F12);
    });
}

} // namespace

class AccountingUnitScreenTest : public QObject {
    Q_OBJECT
private slots:
    void opensInModifyWaitingOnTheKey() {
        Fixture t;
        QCOMPARE(t.screen->objectName(), QStringLiteral("AX1010FRM"));
        QCOMPARE(t.screen->windowTitle(), QStringLiteral("会計単位マスター"));
        // The screen starts in modify, mode 2, with the step waiting on the key.
        QCOMPARE(t.screen->mode(), 2);
        QCOMPARE(t.screen->step(), Step::DSP1);
        QCOMPARE(t.screen->findChild<QPushButton*>("btnMOD")->text(), QStringLiteral("修　正"));
        QCOMPARE(t.focusName(), QStringLiteral("fmiAATANe"));
        // F2 stays disabled until the details are shown.
        QVERIFY(!t.screen->functionButton(2)->isEnabled());
        // There is no window close button; only F3 closes, as onlyF3Closes checks.
        QVERIFY(!(t.screen->windowFlags() & Qt::WindowCloseButtonHint));
    }

    void enterShowsTheRecordTabChecksNothing() {
        Fixture t;
        retype(t.key(), "3");
        // Tab leaves the key without running the check: the step is still DSP1 and no name is
        // loaded.
        t.key(Qt::Key_Tab);
        QCOMPARE(t.screen->step(), Step::DSP1);
        QVERIFY(t.name()->text().isEmpty());
        t.enterKey("3");
        QCOMPARE(t.name()->text(), QStringLiteral("第二農場"));
        // Code 0 shows right-aligned in four places, as '   0'.
        QCOMPARE(t.code()->text(), QStringLiteral("   0"));
        QCOMPARE(t.screen->step(), Step::DSP2);
        QCOMPARE(t.focusName(), QStringLiteral("fmiAATNMe"));
        QVERIFY(t.screen->functionButton(2)->isEnabled());
    }

    void keyChecks_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << 2 << ""
                               << "会計単位コードを入力して下さい";
        // Zero and double zero both count as no code at all.
        QTest::newRow("zero") << 2 << "0"
                              << "会計単位コードを入力して下さい";
        QTest::newRow("double zero") << 2 << "00"
                                     << "会計単位コードを入力して下さい";
        // '123' is one digit over the two a unit code takes.
        QTest::newRow("three digits") << 2 << "123"
                                      << "会計単位コードが 2文字超え入力されています";
        QTest::newRow("missing in modify") << 2 << "4"
                                           << "会計単位マスターに存在しません";
        // Delete mode checks presence the same way modify does.
        QTest::newRow("missing in delete") << 3 << "4"
                                           << "会計単位マスターに存在しません";
        QTest::newRow("present in new") << 1 << "3"
                                        << "会計単位マスターに既に存在します";
    }
    void keyChecks() {
        QFETCH(int, mode);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Fixture t;
        t.mode(mode);
        t.enterKey(typed);
        QCOMPARE(t.screen->messageLine(), message);
        QCOMPARE(t.screen->step(), Step::DSP1);
        QCOMPARE(t.focusName(), QStringLiteral("fmiAATANe"));
        QVERIFY(t.name()->text().isEmpty());
        // After a failed key check, the key field and the error line share one error background.
        const QColor errorColour = zepu::platform::winColor(6579455);
        QCOMPARE(t.key()->palette().color(QPalette::Base), errorColour);
        QCOMPARE(t.screen->findChild<QWidget*>("fmoERRe")->palette().color(QPalette::Base), errorColour);
        // Corrected and entered again, the check step runs again.
        if (mode == 2) {
            t.enterKey("12");
            // A passed check restores the white background and empties the message line.
            QCOMPARE(t.key()->palette().color(QPalette::Base), QColor(Qt::white));
            QCOMPARE(t.screen->messageLine(), QString());
            QCOMPARE(t.name()->text(), QStringLiteral("加工部門"));
        }
    }

    void addWritesTheRowAndOneHistoryRow() {
        // A workstation ID with a double-byte character and two trailing spaces, stored as written
        // in the history row.
        Fixture t("[WSID]\r\nID=端末A  \r\n");
        t.mode(1);
        QCOMPARE(t.screen->findChild<QPushButton*>("btnMOD")->text(), QStringLiteral("新　規"));
        // F10 is disabled in new mode.
        QVERIFY(!t.screen->functionButton(10)->isEnabled());
        t.enterKey("5");
        QCOMPARE(t.screen->step(), Step::DSP2);
        retype(t.name(), "  O'Neil農園　 ");
        retype(t.code(), "0");
        // F2 asks for confirmation, and the add then goes through, as the rows below show.
        t.key(Qt::Key_F2);
        QCOMPARE(t.prompter.shown.last().text, QStringLiteral("更新してもよいですか？"));
        QCOMPARE(t.prompter.shown.last().caption, QStringLiteral("更新の確認"));
        QCOMPARE(t.root.rows("SELECT * FROM AKTNA WHERE AATAN = 5").value(0),
                 (QVariantList{5, "A", "O'Neil農園　", 0}));
        const auto h = t.history();
        QCOMPARE(h.size(), 1);
        // One history row with code 10 and the padded workstation ID; date and time are not
        // compared.
        QCOMPARE(h[0].mid(0, 6), (QVariantList{5, "A", "O'Neil農園　", 0, 10, "端末A  "}));
        QCOMPARE(t.screen->messageLine(), QStringLiteral("ファイルの更新が終了しました"));
        QCOMPARE(t.screen->step(), Step::DSP1);
        QVERIFY(t.key()->text().isEmpty());
    }

    void changeWritesBeforeAndAfterWithOneTimeStamp() {
        Fixture t;
        t.enterKey("3");
        retype(t.name(), "第三農場");
        retype(t.code(), "7");
        t.key(Qt::Key_Return); // Enter on the last field runs the details step
        QCOMPARE(t.root.rows("SELECT AATNM, AABRC FROM AKTNA WHERE AATAN = 3").value(0),
                 (QVariantList{"第三農場", 7}));
        const auto h = t.history();
        QCOMPARE(h.size(), 2);
        // The before row (21) holds the old name and code, the after row (22) the new ones.
        QCOMPARE(h[0].mid(0, 5), (QVariantList{3, "A", "第二農場", 0, 21}));
        QCOMPARE(h[1].mid(0, 5), (QVariantList{3, "A", "第三農場", 7, 22}));
        // Workstation, date and time match, so both rows carry one time stamp.
        QCOMPARE(h[0].mid(6), h[1].mid(6));
        QCOMPARE(h[0][5].toString(), QStringLiteral("tulvo   "));
    }

    void deleteAsksAtOnceYesDeletesNoClears() {
        Fixture t;
        t.mode(3);
        // The queued No refuses the first delete; the key is cleared and all three rows stay.
        t.prompter.answers << Answer::No;
        t.enterKey("3");
        QCOMPARE(t.prompter.shown.size(), 1);
        QVERIFY(t.key()->text().isEmpty());
        QCOMPARE(t.root.value("SELECT COUNT(*) FROM AKTNA").toInt(), 3);
        // The second entry has no No queued; it deletes unit 3 and writes one code 30 history row
        // holding the deleted values.
        t.enterKey("3");
        QCOMPARE(t.prompter.shown.size(), 2);
        QCOMPARE(t.root.value("SELECT COUNT(*) FROM AKTNA WHERE AATAN = 3").toInt(), 0);
        QCOMPARE(t.history().size(), 1);
        QCOMPARE(t.history()[0].mid(0, 5), (QVariantList{3, "A", "第二農場", 0, 30}));
    }

    void displayNeverAsksAndReturnsToTheKey() {
        Fixture t;
        // Mode 4 shows the record and returns to the key without any confirmation.
        t.mode(4);
        t.enterKey("12");
        QVERIFY(t.prompter.shown.isEmpty());
        QCOMPARE(t.screen->step(), Step::DSP1);
        QCOMPARE(t.name()->text(), QStringLiteral("加工部門"));
    }

    void noInModifyKeepsTheDetails() {
        Fixture t;
        t.enterKey("1");
        retype(t.name(), "新本店");
        // No keeps DSP2 with the typed name and leaves the table unchanged.
        t.prompter.answers << Answer::No;
        t.key(Qt::Key_F2);
        QCOMPARE(t.screen->step(), Step::DSP2);
        QCOMPARE(t.name()->text(), QStringLiteral("新本店"));
        QCOMPARE(t.root.value("SELECT AATNM FROM AKTNA WHERE AATAN = 1").toString(), QStringLiteral("本店"));
    }

    void detailChecks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Thirty double-byte characters count as 60 bytes, exactly the limit.
        const QString sixty(30, QChar(0x3042));
        QTest::newRow("60 bytes pass") << sixty << "1"
                                       << ""
                                       << "";
        QTest::newRow("61 bytes fail") << sixty + "a"
                                       << "1"
                                       << "会計単位名が 漢字30文字(60ﾊﾞｲﾄ)超え入力されています"
                                       << "fmiAATNMe";
        // 59 single-byte characters plus one double-byte character make 61 bytes, though only 60
        // characters.
        QTest::newRow("59 single + one double") << QString(59, 'a') + QChar(0x3042) << "1"
                                                << "会計単位名が 漢字30文字(60ﾊﾞｲﾄ)超え入力されています"
                                                << "fmiAATNMe";
        // An empty code is refused as not numeric.
        QTest::newRow("empty code") << "名"
                                    << ""
                                    << "分類コードは数値で入力して下さい"
                                    << "fmiAABRCe";
        QTest::newRow("five digits") << "名"
                                     << "12345"
                                     << "分類コードが 4文字超え入力されています"
                                     << "fmiAABRCe";
        // With both fields wrong, the name is checked first and gets the focus.
        QTest::newRow("both wrong, name first") << sixty + "a"
                                                << ""
                                                << "会計単位名が 漢字30文字(60ﾊﾞｲﾄ)超え入力されています"
                                                << "fmiAATNMe";
    }
    void detailChecks() {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Fixture t;
        t.enterKey("1");
        retype(t.name(), name);
        retype(t.code(), code);
        // A passing row then meets the confirmation, and the queued No stops the save.
        t.prompter.answers << Answer::No;
        t.key(Qt::Key_F2);
        QCOMPARE(t.screen->messageLine(), message);
        if (message.isEmpty()) {
            QCOMPARE(t.prompter.shown.size(), 1); // passed: the confirmation
        } else {
            // A failed check stops before any prompt, in DSP2 with the focus on the failing field.
            QVERIFY(t.prompter.shown.isEmpty());
            QCOMPARE(t.screen->step(), Step::DSP2);
            QCOMPARE(t.focusName(), focus);
        }
    }

    void nextAndPrevious_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("warning");
        QTest::newRow("next from 3") << "3" << int(Qt::Key_F10) << "12"
                                     << "";
        QTest::newRow("previous from 3") << "3" << int(Qt::Key_F11) << "1"
                                         << "";
        // At either end the walk warns under the caption '警告' and keeps the end key shown.
        QTest::newRow("next from 12") << "12" << int(Qt::Key_F10) << "12"
                                      << "次候補のデータがありません";
        QTest::newRow("previous from 1") << "1" << int(Qt::Key_F11) << "1"
                                         << "前候補のデータがありません";
        // From an empty key, F10 loads the first unit, 1.
        QTest::newRow("next from empty") << "" << int(Qt::Key_F10) << "1"
                                         << "";
    }
    void nextAndPrevious() {
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(QString, shown);
        QFETCH(QString, warning);
        Fixture t;
        retype(t.key(), start);
        t.key(static_cast<Qt::Key>(key));
        QCOMPARE(t.key()->text().trimmed(), shown);
        // The walk always lands in the details step DSP2 here, warning or not.
        QCOMPARE(t.screen->step(), Step::DSP2);
        if (warning.isEmpty()) {
            QVERIFY(t.prompter.shown.isEmpty());
        } else {
            QCOMPARE(t.prompter.shown.size(), 1);
            QCOMPARE(t.prompter.shown[0].caption, QStringLiteral("警告"));
            QCOMPARE(t.prompter.shown[0].text, warning);
        }
    }

    void nextStartsFromTheLastWrittenKey() {
        Fixture t;
        t.enterKey("3");
        t.key(Qt::Key_F2); // unchanged save of unit 3
        QVERIFY(t.key()->text().isEmpty());
        // The walk starts from the last saved key, 3, even though the key field is empty, and
        // reaches 12.
        t.key(Qt::Key_F10);
        QCOMPARE(t.key()->text().trimmed(), QStringLiteral("12"));
    }

    void deleteReachedByNextDeletesWithHistory() {
        Fixture t;
        t.mode(3);
        retype(t.key(), "3");
        // In delete mode, F10 from 3 shows 12, and F2 then deletes it with a code 30 history row.
        t.key(Qt::Key_F10);
        QCOMPARE(t.name()->text(), QStringLiteral("加工部門"));
        t.key(Qt::Key_F2);
        QCOMPARE(t.root.value("SELECT COUNT(*) FROM AKTNA WHERE AATAN = 12").toInt(), 0);
        QCOMPARE(t.history().value(0).value(4).toInt(), 30);
    }

    // A change or delete of a row another program removed meanwhile writes nothing and does not
    // report success: it says the data changed.
    void vanishedRecordWritesNothing_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("change") << 2;
        QTest::newRow("delete") << 3;
    }
    void vanishedRecordWritesNothing() {
        QFETCH(int, mode);
        Fixture t;
        t.mode(mode);
        retype(t.key(), "1");
        t.key(Qt::Key_F10); // shows unit 3, waiting in the details
        // Unit 3 vanishes after the walk loaded it; units 1 and 12 remain.
        t.root.exec("DELETE FROM AKTNA WHERE AATAN = 3");
        t.key(Qt::Key_F2);
        QVERIFY(t.history().isEmpty());
        QCOMPARE(t.root.value("SELECT COUNT(*) FROM AKTNA").toInt(), 2);
        QCOMPARE(
            t.screen->messageLine(),
            QStringLiteral("表示した後に他のプログラムがデータを変更しました。データを表示し直して下さい。"));
        // The step goes back to the key step DSP1.
        QCOMPARE(t.screen->step(), Step::DSP1);
    }

    // A failure inside a save shows the chain of numbered messages, leaves nothing half written
    // and keeps the screen in its confirmation step.
    void failedSaveRollsBackAndShowsTheChain_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QStringList>("messages");
        // The trigger aborts the AKTNA insert with 'disk full'; the message chain ends with that
        // text plus a full stop.
        QTest::newRow("insert fails")
            << "CREATE TRIGGER T BEFORE INSERT ON AKTNA BEGIN SELECT RAISE(ABORT, 'disk full'); END"
            << QStringList{"[011]マスターファイルの追加に失敗しました",
                           "[010]マスターファイルの追加に失敗しました", "disk full."};
        // Here the history insert fails after the master insert, and the whole save is undone.
        QTest::newRow("history fails")
            << "CREATE TRIGGER T BEFORE INSERT ON CKTNA BEGIN SELECT RAISE(ABORT, 'disk full'); END"
            << QStringList{"[014]ログファイルの追加に失敗しました(10)",
                           "[010]マスターファイルの追加に失敗しました", "disk full."};
    }
    void failedSaveRollsBackAndShowsTheChain() {
        QFETCH(QString, trigger);
        QFETCH(QStringList, messages);
        Fixture t;
        t.root.exec(trigger);
        t.mode(1);
        t.enterKey("5");
        retype(t.name(), "新農場");
        retype(t.code(), "1");
        t.key(Qt::Key_F2);
        // The first prompt is the confirmation; the remaining prompts are the failure chain.
        QCOMPARE(t.prompter.texts().mid(1), messages);
        QCOMPARE(t.root.value("SELECT COUNT(*) FROM AKTNA WHERE AATAN = 5").toInt(), 0);
        QVERIFY(t.history().isEmpty());
        // DSP9 is the confirmation step that a failed save stays in.
        QCOMPARE(t.screen->step(), Step::DSP9);
        QCOMPARE(t.screen->messageLine(), QStringLiteral("ファイルの更新に失敗しました"));
        // The cause removed, F2 asks again and saves.
        t.root.exec("DROP TRIGGER T");
        // F2 from DSP9 asks and saves again, writing the unit and one history row.
        t.key(Qt::Key_F2);
        QCOMPARE(t.root.value("SELECT COUNT(*) FROM AKTNA WHERE AATAN = 5").toInt(), 1);
        QCOMPARE(t.history().size(), 1);
    }

    // Another program in the way of a save: the file held by its write past the busy timeout, or
    // the new key saved by it after the key check. The numbered messages stay; the last box says in
    // Japanese what happened, and the screen waits in its confirmation step for another F2.
    void saveAgainstAnotherProgram_data() {
        QTest::addColumn<bool>("held");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("file held by another program's write")
            << true
            << QStringList{"[010]マスターファイルの追加に失敗しました",
                           "他のプログラムがデータを更新中です。しばらくしてからもう一度実行して下さい。"};
        QTest::newRow("key saved first by another program")
            << false
            << QStringList{
                   "[011]マスターファイルの追加に失敗しました", "[010]マスターファイルの追加に失敗しました",
                   "同じコードのデータが既に登録されています。他のプログラムが先に登録した可能性があります。"};
    }
    void saveAgainstAnotherProgram() {
        QFETCH(bool, held);
        QFETCH(QStringList, messages);
        Fixture t;
        t.mode(1);
        t.enterKey("5");
        retype(t.name(), "新農場");
        retype(t.code(), "1");
        // The lock is held only for the first data row; the second row inserts unit 5 directly
        // after the key check has passed.
        std::unique_ptr<HeldWriteLock> other;
        if (held)
            other = std::make_unique<HeldWriteLock>(t.root.databasePath(), 30000);
        else
            t.root.exec(unitRows({{5, "他の農場"}}));
        t.key(Qt::Key_F2);
        // The confirmation is skipped; with the lock held no [011] message appears, only [010] and
        // the busy text.
        QCOMPARE(t.prompter.texts().mid(1), messages);
        QCOMPARE(t.prompter.shown.last().icon, zepu::platform::MessageIcon::Error);
        QCOMPARE(t.screen->step(), Step::DSP9);
        if (other) {
            // Released after the failed save, the other write still commits.
            other->release();
            QVERIFY(other->committed());
        }
        // Under the lock, neither write inserted unit 5; otherwise the other program's row is
        // kept.
        QCOMPARE(t.root.value("SELECT AATNM FROM AKTNA WHERE AATAN = 5").toString(),
                 held ? QString() : QStringLiteral("他の農場"));
    }

    void f12AndF13() {
        Fixture t;
        t.enterKey("3");
        // F12 clears key and details and returns to DSP1.
        t.key(Qt::Key_F12);
        QVERIFY(t.key()->text().isEmpty());
        QVERIFY(t.name()->text().isEmpty());
        QCOMPARE(t.screen->step(), Step::DSP1);
        retype(t.key(), "12");
        t.key(Qt::Key_F1, Qt::ShiftModifier); // F13 after F12 repeats the step back: clears again
        QVERIFY(t.key()->text().isEmpty());
        t.key(Qt::Key_F6); // a mode key, then F13 runs the key check as Enter would
        retype(t.key(), "4");
        t.key(Qt::Key_F1, Qt::ShiftModifier);
        // F13 ran the key check on '4' as Enter would.
        QCOMPARE(t.screen->messageLine(), QStringLiteral("会計単位マスターに存在しません"));
    }

    void modeButtonCycles() {
        Fixture t;
        auto* mod = t.screen->findChild<QPushButton*>("btnMOD");
        const QStringList captions{"削　除", "表　示", "新　規", "修　正"};
        // From modify, each click moves on to delete, display, new and back to modify.
        for (const QString& c : captions) {
            QTest::mouseClick(mod, Qt::LeftButton);
            QCOMPARE(mod->text(), c);
        }
    }

    void onlyF3Closes() {
        Fixture t;
        // Escape and close() both leave the screen open.
        t.key(Qt::Key_Escape);
        QVERIFY(t.screen->isVisible());
        t.screen->close();
        QVERIFY(t.screen->isVisible());
        t.enterKey("3");
        // F3 closes even with the details shown, and without any prompt.
        t.key(Qt::Key_F3);
        QVERIFY(!t.screen->isVisible());
        QVERIFY(t.prompter.shown.isEmpty());
    }

    // F1 on the key searches the code; F1 elsewhere opens the inquiry list, F15 the history list; what
    // the user picks lands in the key and is checked as after Enter, in the current mode.
    void searchesAndListsFillTheKey_data() {
        QTest::addColumn<bool>("fromKey");
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        QTest::newRow("F1 on the key") << true << int(Qt::Key_F1) << "12"
                                       << "AD1010FRM"
                                       << "12"
                                       << "";
        // The picked key goes in as plain decimal text, whichever F1 picked it.
        QTest::newRow("small F1 button") << true << 0 << "3"
                                         << "AD1010FRM"
                                         << "3"
                                         << "";
        // F12 with an empty key writes '0' into the key, which the key check then refuses.
        QTest::newRow("F1 on an empty key closed without a pick") << true << int(Qt::Key_F1) << ""
                                                                  << "AD1010FRM"
                                                                  << "0"
                                                                  << "会計単位コードを入力して下さい";
        // F1 outside the key opens the inquiry list, and the typed name is replaced by the picked
        // unit's row.
        QTest::newRow("F1 from the details") << false << int(Qt::Key_F1) << "3"
                                             << "AX1011FRM"
                                             << "3"
                                             << "";
        // Shift+F3 is F15 here, as Shift+F1 is F13; from an empty key the history list covers
        // every unit.
        QTest::newRow("F15 on an empty key picks from all history") << true << int(Qt::Key_F3) << "1"
                                                                    << "AX1012FRM"
                                                                    << "1"
                                                                    << "";
        QTest::newRow("F15 left with F12 on an empty key") << true << int(Qt::Key_F3) << ""
                                                           << "AX1012FRM"
                                                           << "0"
                                                           << "会計単位コードを入力して下さい";
    }
    void searchesAndListsFillTheKey() {
        QFETCH(bool, fromKey);
        QFETCH(int, keyCode);
        QFETCH(QString, pick);
        QFETCH(QString, dialog);
        QFETCH(QString, key);
        QFETCH(QString, message);
        Fixture t;
        // Adds a history row for unit 1, so the history list has a row to pick.
        t.root.exec(unitRows({{1, "本店", 10}}).history(10, "ws", 20260401, 90000));
        if (!fromKey) {
            t.enterKey("3");
            retype(t.name(), "捨てられる入力");
        }
        QString shown;
        answerModal(pick, &shown);
        // Key code 0 selects the small F1 button beside the key.
        if (keyCode == 0)
            QTest::mouseClick(t.screen->findChild<QPushButton*>("btnKEYF1"), Qt::LeftButton);
        else
            t.key(static_cast<Qt::Key>(keyCode), keyCode == Qt::Key_F3 ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(shown, dialog);
        QCOMPARE(t.key()->text(), key);
        QCOMPARE(t.screen->messageLine(), message);
        if (message.isEmpty()) {
            QCOMPARE(t.screen->step(), Step::DSP2);
            // The name shown is the stored one for the picked key, so the typed detail is gone.
            QCOMPARE(t.name()->text(),
                     t.root.value("SELECT AATNM FROM AKTNA WHERE AATAN = " + key).toString());
        }
    }

    void workstationIdIsReadWhenTheScreenIsCreated() {
        // The first screen is created with PC01; the settings then change to PC02 before a second
        // screen is created.
        Fixture t("[WSID]\r\nID=PC01\r\n");
        t.root.writeSettings("[WSID]\r\nID=PC02\r\n");
        std::unique_ptr<MasterScreen> second(zepu::masters::openAccountingUnitScreen(nullptr));
        activate(second.get());
        auto* key = second->field("fmiAATANe");
        retype(key, "3");
        press(second.get(), Qt::Key_Return);
        // Enter loads unit 3, and F2 saves it unchanged, writing history under the second screen's
        // workstation.
        press(second.get(), Qt::Key_F2);
        // The first history row records PC02, so the ID is taken when the screen is created.
        QCOMPARE(t.history().value(0).value(5).toString(), QStringLiteral("PC02"));
    }
};

ZEPU_TEST_CLASS(AccountingUnitScreenTest)
#include "AccountingUnitScreenTest.moc"
