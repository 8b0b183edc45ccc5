/*
 * Tests the opening-balance screen, which opens in mode 2 on the year and checks a four-part key
 * of year, unit, account and sub-account in a fixed order. The tests load and save balances with
 * their history rows, roll back a change whose history insert fails, step next and previous across
 * years and units, and take keys back from the inquiry and history lists. The Fixture seeds units
 * 1 and 3 and three 2026 balances, and its helpers read the key, the names and the history. The
 * shared table in KeyCheckCases.h runs the key cases through runKeyCheckCase. Dialog answers are
 * registered with onModal before the key or click that opens the dialog.
 */
#include "KeyCheckCases.h"
#include "masters/OpeningBalanceMaster.h"
#include "support/GridProbe.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zepu::test;
using zepu::platform::Answer;
using zepu::screens::MasterScreen;
using zepu::screens::Step;

namespace {

// Units 1 and 3 and three balances of 2026 on the installed accounts (1030-001 is ＪＡ普通預金).
struct Fixture : ScreenFixture<MasterScreen> {
    // The balances are 2026/1/1010/0 at 500000, 2026/1/1030/1 at -1200 and 2026/3/1010/0 at 7. The
    // expected next/previous order and history values below depend on these.
    Fixture()
        : ScreenFixture(
              unitRows({{1, "本店"}, {3, "第二農場"}}) +
                  balanceRows({{2026, 1, 1010, 0, 500000}, {2026, 1, 1030, 1, -1200}, {2026, 3, 1010, 0, 7}}),
              [] { return zepu::masters::openOpeningBalanceScreen(nullptr); }) {}
    QLineEdit* balance() const { return edit("fmiAEZANe"); }
    // Types the whole key and leaves the sub-account with Enter, which runs the key checks.
    void enterKey(const QString& year, const QString& unit, const QString& account, const QString& sub) {
        // The first three parts are set with retype. Only the sub-account is left with enter, so
        // the key checks run once, on the whole key.
        retype(edit("fmiAENENe"), year);
        retype(edit("fmiAETANe"), unit);
        retype(edit("fmiAEKMCe"), account);
        enter("fmiAEHKCe", sub);
    }
    // This list form lets runKeyCheckCase pass a case's key. It reads exactly four parts.
    void enterKey(const QStringList& k) { enterKey(k[0], k[1], k[2], k[3]); }
    // Each part is trimmed and joined by "/", so padded fields compare as plain numbers and an
    // emptied key reads "///".
    QString shownKey() const {
        QStringList k;
        for (const char* f : {"fmiAENENe", "fmiAETANe", "fmiAEKMCe", "fmiAEHKCe"})
            k << edit(f)->text().trimmed();
        return k.join('/');
    }
    // The unit, account and sub-account names are joined by "/". A missing name leaves an empty
    // part, as sub-account 0 of 1010 does.
    QString names() const {
        return edit("fmoAETANe")->text() + '/' + edit("fmoAEKMCe")->text() + '/' + edit("fmoAEHKCe")->text();
    }
    // All history columns, in write order. Tests compare the key, CEJTC, the balance, the log kind
    // and CEWSID, and compare CEDATE and CETIME only between rows.
    QList<QVariantList> history() const {
        return root.rows(
            "SELECT CENEN,CETAN,CEKMC,CEHKC,CEJTC,CEZAN,CELGKB,CEWSID,CEDATE,CETIME FROM CKMZA ORDER BY rowid");
    }
    qint64 stored(const QString& where) const {
        return root.value("SELECT AEZAN FROM AKMZA WHERE " + where).toLongLong();
    }
};

} // namespace

class OpeningBalanceScreenTest : public QObject {
    Q_OBJECT
private slots:
    // The screen opens in mode 2, and the key's small F1 button and the read-only unit name are
    // present from the start.
    void opensOnTheYearInModify() {
        Fixture t;
        QCOMPARE(t.screen->objectName(), QStringLiteral("AX5010FRM"));
        QCOMPARE(t.screen->windowTitle(), QStringLiteral("科目残高"));
        QCOMPARE(t.screen->mode(), 2);
        QCOMPARE(t.focusName(), QStringLiteral("fmiAENENe"));
        QVERIFY(t.screen->findChild<QPushButton*>("btnKEYF1"));
        QVERIFY(t.edit("fmoAETANe")->isReadOnly());
    }

    // The key checks in their order; the field checks take the focus, the completeness and existence
    // checks only mark.
    void keyChecks_data() {
        keyCheckColumns();
        // row is a plain alias of keyCheckCase, so each case stays on one call.
        const auto row = keyCheckCase;
        row("year empty", 2, {"", "1", "1010", "0"}, "年度を入力して下さい", "fmiAENENe", true);
        row("year 0", 2, {"0", "1", "1010", "0"}, "年度を入力して下さい", "fmiAENENe", true);
        row("year of 5 digits", 2, {"20261", "1", "1010", "0"}, "年度が 4文字超え入力されています",
            "fmiAENENe", true);
        row("unit of 3 digits", 2, {"2026", "123", "1010", "0"}, "会計単位コードが 2文字超え入力されています",
            "fmiAETANe", true);
        row("unit empty", 2, {"2026", "", "1010", "0"}, "会計単位コードは数値で入力して下さい", "fmiAETANe",
            true);
        row("unit unknown", 2, {"2026", "9", "1010", "0"}, "会計単位マスターに存在しません", "fmiAETANe",
            true);
        row("account of 5 digits", 2, {"2026", "1", "10100", "0"}, "科目コードが 4文字超え入力されています",
            "fmiAEKMCe", true);
        row("account unknown", 2, {"2026", "1", "1015", "0"}, "科目マスターに存在しません", "fmiAEKMCe",
            true);
        row("sub-account of 4 digits", 2, {"2026", "1", "1030", "1000"},
            "補助科目コードが 3文字超え入力されています", "fmiAEHKCe", true);
        // An unknown sub-account gets the account master's message but marks the sub-account.
        row("sub-account unknown", 2, {"2026", "1", "1030", "5"}, "科目マスターに存在しません", "fmiAEHKCe",
            true);
        // Unit 0 passes the field check and fails only at the lookup, while year 0 is refused as
        // empty.
        row("unit 0", 2, {"2026", "0", "1010", "0"}, "会計単位マスターに存在しません", "fmiAETANe", true);
        // An empty account or sub-account is reported only after all the field checks, marking the
        // field without the focus.
        row("account empty", 2, {"2026", "1", "", "0"}, "科目コードを入力して下さい", "fmiAEKMCe", false);
        row("sub-account empty", 2, {"2026", "1", "1010", ""}, "補助科目コードを入力して下さい", "fmiAEHKCe",
            false);
        // 1020 has no 2026/1 balance. The existence message marks the account even though the
        // sub-account was entered last.
        row("missing in modify", 2, {"2026", "1", "1020", "0"}, "科目残高ファイルに存在しません", "fmiAEKMCe",
            false);
        row("missing in delete", 3, {"2025", "1", "1010", "0"}, "科目残高ファイルに存在しません", "fmiAEKMCe",
            false);
        row("present in new", 1, {"2026", "1", "1010", "0"}, "科目残高ファイルに既に存在します", "fmiAEKMCe",
            false);
    }
    // The Fixture's list form of enterKey is what runKeyCheckCase calls.
    void keyChecks() { runKeyCheckCase<Fixture>(); }

    void showsTheRecordWithItsNames() {
        Fixture t;
        t.enterKey("2026", "1", "1030", "1");
        QCOMPARE(t.names(), QStringLiteral("本店/普通預金/ＪＡ普通預金"));
        QCOMPARE(t.balance()->text(), QStringLiteral("   -1200"));
        // 2026/1/1030/1 loads -1200, right-aligned in eight places, and the screen moves to DSP2
        // with the focus on the balance.
        QCOMPARE(t.screen->step(), Step::DSP2);
        QCOMPARE(t.focusName(), QStringLiteral("fmiAEZANe"));
    }

    // The balance goes through the money type: -9,999,999 to 99,999,999; one beyond either end and
    // anything but a whole number is refused before the confirmation.
    void balanceChecks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // stored is the AEZAN expected after an accepted save. It is 0 where the save is refused.
        QTest::addColumn<qint64>("stored");
        QTest::newRow("lowest") << "-9999999"
                                << "" << qint64(-9999999);
        QTest::newRow("highest") << "99999999"
                                 << "" << qint64(99999999);
        QTest::newRow("zero") << "0"
                              << "" << qint64(0);
        // The limit is eight characters. -10000000 and 100000000 have nine, so they get the length
        // message, not a range message.
        QTest::newRow("below") << "-10000000"
                               << "科目残高が 8文字超え入力されています" << qint64(0);
        QTest::newRow("above") << "100000000"
                               << "科目残高が 8文字超え入力されています" << qint64(0);
        QTest::newRow("empty") << ""
                               << "科目残高は数値で入力して下さい" << qint64(0);
        QTest::newRow("a minus inside") << "12-3"
                                        << "科目残高は数値で入力して下さい" << qint64(0);
    }
    void balanceChecks() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(qint64, stored);
        Fixture t;
        t.mode(1);
        // New mode on 2026/1/1020/0, which has no balance, so an accepted value makes the only
        // 1020 row.
        t.enterKey("2026", "1", "1020", "0");
        retype(t.balance(), typed);
        t.key(Qt::Key_F2);
        QCOMPARE(t.screen->messageLine(),
                 message.isEmpty() ? QStringLiteral("ファイルの更新が終了しました") : message);
        if (!message.isEmpty()) {
            // A refused balance asks nothing, stays in DSP2 and writes no row.
            QVERIFY(t.prompter.shown.isEmpty());
            QCOMPARE(t.screen->step(), Step::DSP2);
            QCOMPARE(t.root.value("SELECT COUNT(*) FROM AKMZA WHERE AEKMC = 1020").toInt(), 0);
            return;
        }
        QCOMPARE(t.stored("AEKMC = 1020"), stored);
        QCOMPARE(t.history().size(), 1);
        // A new record writes one history row with log kind 10 and the saved balance.
        QCOMPARE(t.history()[0].mid(0, 8), (QVariantList{2026, 1, 1020, 0, "A", stored, 10, "tulvo   "}));
        // The year and unit stay for the next balance; the account is asked for again.
        QCOMPARE(t.shownKey(), QStringLiteral("2026/1//"));
        // After the clear, the unit's name stays with the kept unit, and the account and
        // sub-account names are empty.
        QCOMPARE(t.names(), QStringLiteral("本店//"));
        QCOMPARE(t.focusName(), QStringLiteral("fmiAEKMCe"));
    }

    void changeAndDeleteWriteTheirHistory() {
        Fixture t;
        t.enterKey("2026", "1", "1010", "0");
        retype(t.balance(), "-25");
        // Return on the balance saves the change without F2.
        t.key(Qt::Key_Return);
        QCOMPARE(t.stored("AEKMC = 1010 AND AETAN = 1"), -25);
        t.mode(3);
        t.enterKey("2026", "3", "1010", "0");
        // In mode 3, entering the key carries the delete through. By then the prompter has shown
        // two entries, and the unit 3 row is gone.
        QCOMPARE(t.prompter.shown.size(), 2);
        QCOMPARE(t.root.value("SELECT COUNT(*) FROM AKMZA WHERE AETAN = 3").toInt(), 0);
        const auto h = t.history();
        // The change logs 21 with the old 500000 and 22 with -25. The delete logs 30 with the
        // removed balance 7.
        QCOMPARE(h.size(), 3);
        QCOMPARE(h[0].mid(0, 7), (QVariantList{2026, 1, 1010, 0, "A", 500000, 21}));
        QCOMPARE(h[1].mid(0, 7), (QVariantList{2026, 1, 1010, 0, "A", -25, 22}));
        // The 21 and 22 rows of one change share their date and time columns.
        QCOMPARE(h[0].mid(8), h[1].mid(8));
        QCOMPARE(h[2].mid(0, 7), (QVariantList{2026, 3, 1010, 0, "A", 7, 30}));
    }

    // A failing history row leaves the balance as it was: the change and its history are one write.
    void failedHistoryRollsTheChangeBack() {
        Fixture t;
        // The trigger aborts only the insert of log kind 22. The 21 row written before it must be
        // rolled back as well, leaving no history.
        t.root.exec(
            "CREATE TRIGGER T BEFORE INSERT ON CKMZA WHEN NEW.CELGKB = 22 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        t.enterKey("2026", "1", "1010", "0");
        retype(t.balance(), "1");
        t.key(Qt::Key_F2);
        // The first prompt is skipped. The rest are the log failure naming kind 22, the update
        // failure, and the trigger's text with a period added.
        QCOMPARE(t.prompter.texts().mid(1),
                 (QStringList{"[014]ログファイルの追加に失敗しました(22)",
                              "[020]マスターファイルの更新に失敗しました", "disk full."}));
        QCOMPARE(t.stored("AEKMC = 1010 AND AETAN = 1"), 500000);
        QVERIFY(t.history().isEmpty());
    }

    // Next and previous walk year, unit, account and sub-account across years and units, start from
    // the last key written when the account is empty, and wait in the key step.
    void nextAndPrevious() {
        Fixture t;
        t.enterKey("2026", "1", "1010", "0");
        // F2 saves 2026/1/1010/0 in the default modify mode. The clear then leaves the account
        // empty, so next starts from that key.
        t.key(Qt::Key_F2);
        t.key(Qt::Key_F10); // account empty: from 2026/1/1010/0
        QCOMPARE(t.shownKey(), QStringLiteral("2026/1/1030/1"));
        QCOMPARE(t.names(), QStringLiteral("本店/普通預金/ＪＡ普通預金"));
        QCOMPARE(t.balance()->text(), QStringLiteral("   -1200"));
        QCOMPARE(t.screen->step(), Step::DSP1);
        t.key(Qt::Key_F10);
        // From the last row of unit 1, next crosses to unit 3. Sub-account 0 has no name there.
        QCOMPARE(t.shownKey(), QStringLiteral("2026/3/1010/0"));
        QCOMPARE(t.names(), QStringLiteral("第二農場/現金/"));
        t.key(Qt::Key_F10);
        QCOMPARE(t.prompter.texts().last(), QStringLiteral("次候補のデータがありません"));
        // Past the last row, the message shows and the key on screen stays.
        QCOMPARE(t.shownKey(), QStringLiteral("2026/3/1010/0"));
        t.key(Qt::Key_F11);
        QCOMPARE(t.shownKey(), QStringLiteral("2026/1/1030/1"));
        // A typed key beyond the last row: the message, then the key is emptied.
        retype(t.edit("fmiAENENe"), "2030");
        t.key(Qt::Key_F10);
        QCOMPARE(t.prompter.texts().last(), QStringLiteral("次候補のデータがありません"));
        // Unlike the walk end above, a typed key past the last row empties every key part and
        // every name.
        QCOMPARE(t.shownKey(), QStringLiteral("///"));
        QCOMPARE(t.names(), QStringLiteral("//"));
    }

    // F1 outside the code fields opens the inquiry list on the year and unit typed, F15 the history;
    // the key clicked is checked at once. A click on the small "F1" gives the button the focus, so it
    // opens the inquiry list even from a code field.
    void listsHandTheirKeyBack_data() {
        QTest::addColumn<int>("keyCode"); // 0: a click on the small "F1"
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("conditions");
        QTest::newRow("inquiry") << int(Qt::Key_F1) << "fmiAENENe"
                                 << "AX5011FRM"
                                 << "年度=2026|会計単位=3|科目ｺｰﾄﾞ=";
        // The history list's conditions do not carry the typed year and unit.
        QTest::newRow("history") << int(Qt::Key_F3) << "fmiAENENe"
                                 << "AX5012FRM"
                                 << "科目ｺｰﾄﾞ=|=|=";
        // keyCode 0 stands for a click on btnKEYF1 from a code field, which still opens the
        // inquiry list.
        QTest::newRow("small F1 from the unit") << 0 << "fmiAETANe"
                                                << "AX5011FRM"
                                                << "年度=2026|会計単位=3|科目ｺｰﾄﾞ=";
        QTest::newRow("small F1 from the account") << 0 << "fmiAEKMCe"
                                                   << "AX5011FRM"
                                                   << "年度=2026|会計単位=3|科目ｺｰﾄﾞ=";
    }
    void listsHandTheirKeyBack() {
        QFETCH(int, keyCode);
        QFETCH(QString, focus);
        QFETCH(QString, dialog);
        QFETCH(QString, conditions);
        Fixture t;
        // Writes history rows for 2026/3/1010/0 so that the history list has the key to click.
        t.root.exec(balanceRows({{2026, 3, 1010, 0, 7}}).history(10, "ws", 20260101, 90000));
        retype(t.edit("fmiAENENe"), "2026");
        retype(t.edit("fmiAETANe"), "3");
        t.edit(focus)->setFocus();
        QString shown, seen;
        onModal([&](QWidget* w) {
            shown = w->objectName();
            auto* list = static_cast<zepu::screens::GridDialog*>(w);
            seen = conditionRows(list->conditions());
            // The inquiry list is keyed by the AE columns and the history list by the CE columns.
            const int row = rowOf(list->grid(), "2026/3/1010/0",
                                  dialog == "AX5011FRM" ? QStringList{"AENEN", "AETAN", "AEKMC", "AEHKC"}
                                                        : QStringList{"CENEN", "CETAN", "CEKMC", "CEHKC"});
            // A wrong dialog, or a missing row, is closed with F12 so that the comparisons fail
            // instead of waiting on a modal.
            if (shown != dialog || row < 0)
                press(w, Qt::Key_F12);
            else
                clickRow(list->grid(), row);
        });
        // Only F3 is sent with Shift, and F1 is sent plain.
        if (keyCode == 0)
            QTest::mouseClick(t.screen->findChild<QPushButton*>("btnKEYF1"), Qt::LeftButton);
        else
            t.key(static_cast<Qt::Key>(keyCode), keyCode == Qt::Key_F3 ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(shown, dialog);
        QCOMPARE(seen, conditions);
        QCOMPARE(t.shownKey(), QStringLiteral("2026/3/1010/0"));
        // The key clicked is checked and loaded at once, showing balance 7 in eight places with
        // the step at DSP2.
        QCOMPARE(t.balance()->text(), QStringLiteral("       7"));
        QCOMPARE(t.screen->step(), Step::DSP2);
    }
};

ZEPU_TEST_CLASS(OpeningBalanceScreenTest)
#include "OpeningBalanceScreenTest.moc"
