/*
 * Tests the aggregation setting master screen by driving it through keys, clicks and queued
 * prompter answers. Each test starts from a Fixture that empties ASTSA, writes three known
 * settings and opens the screen. Most tests check both what the screen shows and what ASTSA and
 * its history table CSTSA hold afterwards, by querying them directly. Each `_data` slot builds
 * table rows that its paired slot fetches and runs against a fresh Fixture. Failure cases append
 * SQLite triggers that abort a chosen write, so the error path and any rollback can be observed.
 */
#include "KeyCheckCases.h"
#include "data/DatabaseError.h"
#include "masters/AggregationSettingMaster.h"
#include "support/GridProbe.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace zepu::test;
using zepu::platform::Answer;
using zepu::screens::MasterScreen;
using zepu::screens::Step;

namespace {

// The three key columns of a setting, in the order keys are written as code/account/sub-account,
// e.g. "2/1030/1", when finding or reading grid rows.
const QStringList keyFields{"AFSKC", "AFKMC", "AFHKC"};

// Three settings over the installed accounts in place of the installed ones.
struct Fixture : ScreenFixture<MasterScreen> {
    // Each tuple is code, account, sub-account, row position, column position, as stored() reads
    // back "1/5010/0/22/1". `more` runs after these inserts, so triggers it creates do not fire on
    // the fixture's own rows.
    explicit Fixture(const TableRows& more = {})
        : ScreenFixture(
              "DELETE FROM ASTSA;" +
                  aggregationRows({{1, 5010, 0, 22, 1}, {2, 1010, 0, 9, 12}, {2, 1030, 1, 11, 12}}) + more,
              [] { return zepu::masters::openAggregationSettingScreen(nullptr); }) {}
    zepu::screens::GridView* grid() const { return screen->findChild<zepu::screens::GridView*>("MD1DBG"); }
    // Only the sub-account goes through enter(); that Enter is what runs the key checks, so the
    // first two fields must be filled before it.
    void enterKey(const QString& code, const QString& account, const QString& sub) {
        retype(edit("fmiAFSKCe"), code);
        retype(edit("fmiAFKMCe"), account);
        enter("fmiAFHKCe", sub);
    }
    // Expects at least three elements: code, account, sub-account.
    void enterKey(const QStringList& k) { enterKey(k[0], k[1], k[2]); }
    // Trimmed, so fields left empty read as "1//" rather than carrying padding.
    QString shownKey() const {
        return edit("fmiAFSKCe")->text().trimmed() + '/' + edit("fmiAFKMCe")->text().trimmed() + '/' +
               edit("fmiAFHKCe")->text().trimmed();
    }
    QString names() const {
        return edit("fmoAFSKCe")->text() + '/' + edit("fmoAFKMCe")->text() + '/' + edit("fmoAFHKCe")->text();
    }
    // Left untrimmed so the right-aligned display shows, e.g. " 22/  1" for positions 22 and 1.
    QString positions() const { return edit("fmiAFSI1e")->text() + '/' + edit("fmiAFSI2e")->text(); }
    // Reads the table itself, sorted by key, so the result does not depend on insertion order;
    // fields are joined by '/' and rows by ';'.
    QString stored() const {
        QStringList rows;
        for (const auto& r :
             root.rows("SELECT AFSKC,AFKMC,AFHKC,AFSI1,AFSI2 FROM ASTSA ORDER BY AFSKC,AFKMC,AFHKC")) {
            QStringList v;
            for (const QVariant& x : r)
                v << x.toString();
            rows << v.join('/');
        }
        return rows.join(';');
    }
    // Ordered by rowid, i.e. by insertion order; index 6 is the history code (10, 21, 22 or 30 in
    // these tests) and index 7 the workstation column.
    QList<QVariantList> history() const {
        return root.rows(
            "SELECT CFSKC,CFKMC,CFHKC,CFJTC,CFSI1,CFSI2,CFLGKB,CFWSID FROM CSTSA ORDER BY rowid");
    }
    // Finds the grid row whose key columns match `key` and clicks it, bypassing the typed key
    // checks.
    void clickSetting(const QString& key) { clickRow(grid(), rowOf(grid(), key, keyFields)); }
};

} // namespace

class AggregationSettingScreenTest : public QObject {
    Q_OBJECT
private slots:
    // The grid lists the settings with their names, ordered by code then account; the 5010
    // setting's sub-account has no name, so its last part is empty.
    void opensWithEverySettingInTheGrid() {
        Fixture t;
        QCOMPARE(t.screen->objectName(), QStringLiteral("AX6010FRM"));
        QCOMPARE(t.screen->windowTitle(), QStringLiteral("集計設定ファイル"));
        QCOMPARE(t.focusName(), QStringLiteral("fmiAFSKCe"));
        QVERIFY(!t.screen->findChild<QPushButton*>("btnKEYF1"));
        QVERIFY(t.screen->findChild<QPushButton*>("btnCRT"));
        QCOMPARE(
            listedKeys(t.grid(), {"AFSKC", "AFSKCNM", "AFKMCNM", "AFHKCNM"}),
            QStringLiteral("1/損益計算書/租税公課/;2/貸借対照表/現金/;2/貸借対照表/普通預金/ＪＡ普通預金"));
    }

    // Designed wider than the screen's available area, the screen opens inside it; the form scrolls, so
    // the date at the top bar's right end comes into view, and a field taking the focus is shown.
    void opensInsideTheScreenAndScrolls() {
        // Asserts on the test environment first: the screen only needs to fit and scroll when the
        // available area is narrower than its design.
        Fixture t;
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(area.width() < 1100, "the screen must be designed wider than the screen's area");
        // The union equals the area only when the frame lies wholly inside it.
        QCOMPARE(area.united(t.screen->frameGeometry()), area); // inside the area
        auto* form = t.screen->findChild<QScrollArea*>();
        QVERIFY(form);
        auto* today = t.screen->findChild<QLineEdit*>("fmoDATEe");
        // A widget counts as shown only if its whole rectangle, mapped into the viewport, fits
        // inside the viewport.
        const auto shown = [&](QWidget* w) {
            return form->viewport()->rect().contains(
                QRect(w->mapTo(form->viewport(), QPoint(0, 0)), w->size()));
        };
        QVERIFY(!shown(today));
        form->horizontalScrollBar()->setValue(form->horizontalScrollBar()->maximum());
        QVERIFY(shown(today));
        // Tab from the code field moves to the account field, which the form must scroll into
        // view.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(t.focusName(), QStringLiteral("fmiAFKMCe"));
        QVERIFY(shown(QApplication::focusWidget()));
    }

    void keyChecks_data() {
        keyCheckColumns();
        const auto row = keyCheckCase;
        // Each row gives the mode, the key typed as code/account/sub-account, the expected message
        // and the field expected to hold the focus afterwards.
        row("code empty", 2, {"", "1010", "0"}, "集計コードを入力して下さい", "fmiAFSKCe", true);
        // The code allows two characters, so "123" fails on length before any name lookup.
        row("code of 3 digits", 2, {"123", "1010", "0"}, "集計コードが 2文字超え入力されています",
            "fmiAFSKCe", true);
        row("code without a name", 2, {"5", "1010", "0"},
            "集計コードが名称マスター(集計コード)に存在しません。登録するか、登録のある中から入力して下さい",
            "fmiAFSKCe", true);
        row("account empty", 2, {"2", "", "0"}, "科目コードを入力して下さい", "fmiAFKMCe", true);
        row("account of 5 digits", 2, {"2", "10100", "0"}, "科目コードが 4文字超え入力されています",
            "fmiAFKMCe", true);
        row("account unknown", 2, {"2", "1015", "0"}, "科目マスターに存在しません", "fmiAFKMCe", true);
        row("sub-account of 4 digits", 2, {"2", "1030", "1000"}, "補助科目コードが 3文字超え入力されています",
            "fmiAFHKCe", true);
        row("sub-account unknown", 2, {"2", "1030", "5"}, "科目マスターに存在しません", "fmiAFHKCe", true);
        // The last two rows pass every field check and turn on the key's presence in ASTSA.
        // 1/1010/0 is absent in mode 3, and 2/1010 with an empty sub-account matches the stored
        // 2/1010/0 in mode 1. Both return the focus to the account field.
        row("missing in modify", 3, {"1", "1010", "0"}, "集計設定ファイルに存在しません", "fmiAFKMCe", false);
        row("present in new", 1, {"2", "1010", ""}, "集計設定ファイルに既に存在します", "fmiAFKMCe", false);
    }
    void keyChecks() { runKeyCheckCase<Fixture>(); }

    // F2 checks the positions before it asks: rows -99 to 999, columns 0 to 999, empty as 0; what
    // fails is never stored.
    void positionChecks_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        // Each row gives the row and column texts, the expected message (empty when saving should
        // succeed) and the expected stored "row/column".
        QTest::newRow("lowest row") << "-99"
                                    << "0"
                                    << ""
                                    << "-99/0";
        QTest::newRow("highest") << "999"
                                 << "999"
                                 << ""
                                 << "999/999";
        QTest::newRow("both empty") << ""
                                    << ""
                                    << ""
                                    << "0/0";
        // Bounds surface as length errors: "-100" and "1000" both have four characters, one over
        // the three allowed.
        QTest::newRow("row below") << "-100"
                                   << "1"
                                   << "集計位置縦が 3文字超え入力されています"
                                   << "";
        QTest::newRow("row above") << "1000"
                                   << "1"
                                   << "集計位置縦が 3文字超え入力されています"
                                   << "";
        QTest::newRow("row pasted letters") << "abc"
                                            << "1"
                                            << "集計位置縦は数値で入力して下さい"
                                            << "";
        // A minus is accepted only as the first character, so "1-2" fails as non-numeric rather
        // than on length.
        QTest::newRow("row with a minus inside") << "1-2"
                                                 << "1"
                                                 << "集計位置縦は数値で入力して下さい"
                                                 << "";
        QTest::newRow("column above") << "1"
                                      << "1000"
                                      << "集計位置横が 3文字超え入力されています"
                                      << "";
        QTest::newRow("column pasted letters") << "1"
                                               << "1a"
                                               << "集計位置横は数値で入力して下さい"
                                               << "";
    }
    void positionChecks() {
        QFETCH(QString, row);
        QFETCH(QString, column);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        Fixture t;
        // Loads the existing 1/5010/0 setting, whose positions are 22 and 1.
        t.enterKey("1", "5010", "0");
        QCOMPARE(t.positions(), QStringLiteral(" 22/  1"));
        // setText passes by the typing filter, as a paste would.
        t.edit("fmiAFSI1e")->setText(row);
        t.edit("fmiAFSI2e")->setText(column);
        t.key(Qt::Key_F2);
        // On a failed check no question is asked, the screen stays at DSP2 and no history row is
        // written.
        if (!message.isEmpty()) {
            QCOMPARE(t.screen->messageLine(), message);
            QVERIFY(t.prompter.shown.isEmpty());
            QCOMPARE(t.screen->step(), Step::DSP2);
            QVERIFY(t.history().isEmpty());
            return;
        }
        QCOMPARE(t.root.value("SELECT AFSI1 || '/' || AFSI2 FROM ASTSA WHERE AFKMC = 5010").toString(),
                 stored);
        const auto h = t.history();
        // An update writes two history rows. The first is code 21 with the old positions 22/1; the
        // second has the new positions and code 22, which is what mid(4, 3) picks out.
        QCOMPARE(h.size(), 2);
        QCOMPARE(h[0], (QVariantList{1, 5010, 0, "A", 22, 1, 21, "tulvo   "}));
        QCOMPARE(h[1].mid(4, 3),
                 (QVariantList{stored.section('/', 0, 0).toInt(), stored.section('/', 1).toInt(), 22}));
        // The code stays, the grid is read again and stands on the row written.
        QCOMPARE(t.shownKey(), QStringLiteral("1//"));
        QCOMPARE(t.names(), QStringLiteral("損益計算書//"));
        QCOMPARE(currentKey(t.grid(), keyFields), QStringLiteral("1/5010/0"));
        QCOMPARE(t.focusName(), QStringLiteral("fmiAFKMCe"));
    }

    // A new key in mode 1 inserts with a history row 10 (a failure would show the change message);
    // the grid lists it at once.
    void newSettingIsInsertedAndListed() {
        Fixture t;
        // Mode 1 enters new settings; 2/1030/2 has an account-master name but no setting yet.
        t.mode(1);
        t.enterKey("2", "1030", "2");
        QCOMPARE(t.names(), QStringLiteral("貸借対照表/普通預金/銀行普通預金"));
        retype(t.edit("fmiAFSI1e"), "11");
        // Enter on the column position completes the insert here; no F2 is pressed.
        t.enter("fmiAFSI2e", "12");
        // The new row sorts last, after 2/1030/1.
        QCOMPARE(t.stored(), QStringLiteral("1/5010/0/22/1;2/1010/0/9/12;2/1030/1/11/12;2/1030/2/11/12"));
        // Only one history row is written, code 10, with the new positions 11/12.
        QCOMPARE(t.history(), (QList<QVariantList>{{2, 1030, 2, "A", 11, 12, 10, "tulvo   "}}));
        QCOMPARE(currentKey(t.grid(), keyFields), QStringLiteral("2/1030/2"));
    }

    // A click on a row takes its key without key checks: in mode 2 the positions wait for changes,
    // in mode 3 the key waits and Enter on the sub-account checks it and asks.
    void gridRowClick() {
        Fixture t;
        t.clickSetting("2/1030/1");
        QCOMPARE(t.shownKey(), QStringLiteral("2/1030/1"));
        QCOMPARE(t.names(), QStringLiteral("貸借対照表/普通預金/ＪＡ普通預金"));
        QCOMPARE(t.positions(), QStringLiteral(" 11/ 12"));
        QCOMPARE(t.screen->step(), Step::DSP2);
        QCOMPARE(t.focusName(), QStringLiteral("fmiAFSI1e"));
        t.key(Qt::Key_F12);
        t.mode(3);
        // In mode 3 the clicked key is only shown; no question is asked until Enter on the
        // sub-account.
        t.clickSetting("2/1010/0");
        QCOMPARE(t.shownKey(), QStringLiteral("2/1010/0"));
        QCOMPARE(t.screen->step(), Step::DSP1);
        QVERIFY(t.prompter.shown.isEmpty());
        t.edit("fmiAFHKCe")->setFocus();
        t.key(Qt::Key_Return);
        QCOMPARE(t.prompter.texts(), QStringList{"更新してもよいですか？"});
        // The deleted 2/1010/0 is gone, and its single history row has code 30 with the positions
        // it held, 9/12.
        QCOMPARE(t.stored(), QStringLiteral("1/5010/0/22/1;2/1030/1/11/12"));
        QCOMPARE(t.history(), (QList<QVariantList>{{2, 1010, 0, "A", 9, 12, 30, "tulvo   "}}));
    }

    // Next and previous run no key check; in delete mode the loaded row is confirmed at once, in
    // display mode it is shown and the key waits.
    void nextAndPrevious() {
        Fixture t;
        t.mode(3);
        // The first question gets No, the second the prompter's next response (the Yes noted
        // below), so the same F10 first leaves and then removes 1/5010/0.
        t.prompter.answers << Answer::No;
        retype(t.edit("fmiAFSKCe"), "1");
        // From code "1" alone, F10 loads the next setting, 1/5010/0, and asks at once in mode 3.
        t.key(Qt::Key_F10);
        QCOMPARE(t.prompter.texts(), QStringList{"更新してもよいですか？"});
        QCOMPARE(t.root.value("SELECT COUNT(*) FROM ASTSA").toInt(), 3);
        retype(t.edit("fmiAFSKCe"), "1");
        t.key(Qt::Key_F10); // Yes
        QCOMPARE(t.stored(), QStringLiteral("2/1010/0/9/12;2/1030/1/11/12"));
        QCOMPARE(t.history().value(0).value(6).toInt(), 30);
        t.mode(4);
        t.key(Qt::Key_F10); // account empty: from the key deleted
        // The next setting after the deleted 1/5010/0 is 2/1010/0, shown with its names and
        // positions " 9/ 12".
        QCOMPARE(t.shownKey(), QStringLiteral("2/1010/0"));
        QCOMPARE(t.names(), QStringLiteral("貸借対照表/現金/"));
        QCOMPARE(t.positions(), QStringLiteral("  9/ 12"));
        QCOMPARE(t.screen->step(), Step::DSP1);
        // With 1/5010/0 deleted, nothing precedes 2/1010/0, so F11 reports there is no previous
        // data.
        t.key(Qt::Key_F11);
        QCOMPARE(t.prompter.texts().last(), QStringLiteral("前候補のデータがありません"));
    }

    // The bulk creation replaces every setting by one per account and sub-account, with the code of
    // its class and no position, except the household accounts, which get 事業主貸 (row 40 of the
    // balance sheet's assets), their one place; the question says that the positions set so far go;
    // history rows 30 for the old rows, then 10 for the new ones.
    void bulkCreationFromTheAccounts() {
        Fixture t;
        // The code typed before the run stays shown afterwards as "2//".
        retype(t.edit("fmiAFSKCe"), "2");
        QTest::mouseClick(t.screen->findChild<QPushButton*>("btnCRT"), Qt::LeftButton);
        QCOMPARE(t.prompter.texts(),
                 QStringList{"設定済みの集計位置はすべて消去されます。更新してもよいですか？"});
        // Only ASTSA was emptied, so AKMKA holds the installed accounts, one setting per row being
        // expected.
        const int accounts = t.root.value("SELECT COUNT(*) FROM AKMKA").toInt();
        QCOMPARE(t.root.value("SELECT COUNT(*) FROM ASTSA").toInt(), accounts);
        // Classes up to 3 get code 2, the others code 1, both with positions 0/0; the ten accounts
        // 9100 to 9190 are excluded here and checked next.
        QCOMPARE(
            t.root
                .value("SELECT COUNT(*) FROM ASTSA JOIN AKMKA ON ABKMC = AFKMC AND ABHKC = AFHKC"
                       " WHERE AFSKC = CASE WHEN ABKBN <= 3 THEN 2 ELSE 1 END AND AFSI1 = 0 AND AFSI2 = 0"
                       " AND AFKMC NOT BETWEEN 9100 AND 9190")
                .toInt(),
            accounts - 10);
        QCOMPARE(
            t.root
                .value("SELECT GROUP_CONCAT(s, ' ') FROM (SELECT AFSKC || '/' || AFKMC || '/' || AFSI1"
                       " || '/' || AFSI2 AS s FROM ASTSA WHERE AFKMC BETWEEN 9100 AND 9190 ORDER BY AFKMC)")
                .toString(),
            QStringLiteral("2/9100/40/12 2/9110/40/12 2/9120/40/12 2/9130/40/12 2/9140/40/12 "
                           "2/9150/40/12 2/9160/40/12 2/9170/40/12 2/9180/40/12 2/9190/40/12"));
        // Account 1030 has sub-accounts 0, 1 and 2, and each gets its own setting.
        QCOMPARE(t.root.value("SELECT GROUP_CONCAT(AFHKC) FROM ASTSA WHERE AFKMC = 1030").toString(),
                 QStringLiteral("0,1,2"));
        const auto h = t.history();
        // History holds the three fixture rows deleted as code 30, in fixture order at indexes 0
        // to 2, then one code 10 per new setting.
        QCOMPARE(h.size(), 3 + accounts);
        QCOMPARE(h[0], (QVariantList{1, 5010, 0, "A", 22, 1, 30, "tulvo   "}));
        QCOMPARE(h[2], (QVariantList{2, 1030, 1, "A", 11, 12, 30, "tulvo   "}));
        QCOMPARE(h[3].value(6).toInt(), 10);
        QCOMPARE(h.last().value(6).toInt(), 10);
        // The grid is reloaded and lists every new setting.
        QCOMPARE(t.grid()->proxy()->rowCount(), accounts);
        QCOMPARE(t.shownKey(), QStringLiteral("2//"));
        QCOMPARE(t.screen->step(), Step::DSP1);
    }

    void bulkCreationAnsweredNoChangesNothing() {
        Fixture t;
        // No at the bulk question leaves the fixture rows and writes no history.
        t.prompter.answers << Answer::No;
        QTest::mouseClick(t.screen->findChild<QPushButton*>("btnCRT"), Qt::LeftButton);
        QCOMPARE(t.stored(), QStringLiteral("1/5010/0/22/1;2/1010/0/9/12;2/1030/1/11/12"));
        QVERIFY(t.history().isEmpty());
    }

    // The run is one transaction and the classes are checked before anything is deleted: a failure
    // anywhere, or an account of a class without a statement code, leaves the settings and their
    // history as they were and says why.
    void bulkCreationIsAtomic_data() {
        QTest::addColumn<TableRows>("fault");
        QTest::addColumn<QString>("cause");
        // The failing account is shown as account and three-digit sub-account with its class. Here
        // sub-account 0 with class 0 gives "7000-000 … 0", and the next row, sub-account 1 with
        // class 7, gives "7000-001 … 7".
        QTest::newRow("class 0")
            << accountRows({{7000, 0, "区分なし", {}, 0}})
            << "科目 7000-000 の科目区分 0 には集計コードがありません。科目マスターの科目区分を1～6にして下さい";
        QTest::newRow("class 7")
            << accountRows({{7000, 1, "区分７", {}, 7}})
            << "科目 7000-001 の科目区分 7 には集計コードがありません。科目マスターの科目区分を1～6にして下さい";
        // Aborts once the run reaches the insert for 5010, after the old rows have gone, so only a
        // rollback restores them.
        QTest::newRow("insert fails midway")
            << TableRows(
                   "CREATE TRIGGER T BEFORE INSERT ON ASTSA WHEN NEW.AFKMC = 5010 BEGIN SELECT RAISE(ABORT, 'disk full'); END;")
            << "disk full.";
        // Aborts at the first code 10 history row, after the code 30 rows and the new settings
        // have been written.
        QTest::newRow("history 10 fails")
            << TableRows(
                   "CREATE TRIGGER T BEFORE INSERT ON CSTSA WHEN NEW.CFLGKB = 10 BEGIN SELECT RAISE(ABORT, 'disk full'); END;")
            << "disk full.";
    }
    void bulkCreationIsAtomic() {
        QFETCH(TableRows, fault);
        QFETCH(QString, cause);
        Fixture t(fault);
        QTest::mouseClick(t.screen->findChild<QPushButton*>("btnCRT"), Qt::LeftButton);
        // The database text comes last, with a period added, after the bulk-insert message checked
        // next.
        QCOMPARE(t.prompter.texts().last(), cause);
        QVERIFY(t.prompter.texts().contains(QStringLiteral("[035]一括レコードのファイル追加に失敗しました")));
        QCOMPARE(t.stored(), QStringLiteral("1/5010/0/22/1;2/1010/0/9/12;2/1030/1/11/12"));
        QVERIFY(t.history().isEmpty());
        QCOMPARE(t.screen->messageLine(), QStringLiteral("ファイルの更新に失敗しました"));
        QCOMPARE(t.screen->step(), Step::DSP1);
    }

    // A failing write names its statement with the settings' own numbers and texts, then the routine
    // around it; nothing is left half written.
    void failedWritesShowTheirOwnMessages_data() {
        // Messages run from the statement's own, through the routine around it, to the database
        // text. History failures carry their code in parentheses: 21 for a change and 30 for a
        // delete.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("key");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QStringList>("messages");
        const QString update = QStringLiteral("[020]マスターファイルの更新に失敗しました");
        const QString erase = QStringLiteral("[013]明細レコードのファイルに削除に失敗しました");
        QTest::newRow("insert")
            << 1 << QStringList{"1", "1010", ""}
            << "CREATE TRIGGER T BEFORE INSERT ON ASTSA BEGIN SELECT RAISE(ABORT, 'disk full'); END"
            << QStringList{"[011]レコードのファイル追加に失敗しました", update, "disk full."};
        QTest::newRow("update")
            << 2 << QStringList{"2", "1010", ""}
            << "CREATE TRIGGER T BEFORE UPDATE ON ASTSA BEGIN SELECT RAISE(ABORT, 'disk full'); END"
            << QStringList{"[012]レコードのファイル更新に失敗しました", update, "disk full."};
        QTest::newRow("history of a change")
            << 2 << QStringList{"2", "1010", ""}
            << "CREATE TRIGGER T BEFORE INSERT ON CSTSA BEGIN SELECT RAISE(ABORT, 'disk full'); END"
            << QStringList{"[015]ログファイルの追加に失敗しました(21)", update, "disk full."};
        QTest::newRow("delete")
            << 3 << QStringList{"2", "1010", ""}
            << "CREATE TRIGGER T BEFORE DELETE ON ASTSA BEGIN SELECT RAISE(ABORT, 'disk full'); END"
            << QStringList{"[014]明細レコードのファイルに削除に失敗しました", erase, "disk full."};
        QTest::newRow("history of a delete")
            << 3 << QStringList{"2", "1010", ""}
            << "CREATE TRIGGER T BEFORE INSERT ON CSTSA BEGIN SELECT RAISE(ABORT, 'disk full'); END"
            << QStringList{"[015]ログファイルの追加に失敗しました(30)", erase, "disk full."};
    }
    void failedWritesShowTheirOwnMessages() {
        QFETCH(int, mode);
        QFETCH(QStringList, key);
        QFETCH(QString, trigger);
        QFETCH(QStringList, messages);
        // The fixture's rows are SQL statements, so the trigger needs its terminating semicolon.
        Fixture t(trigger + ';');
        t.mode(mode);
        t.enterKey(key);
        // Mode 3 asks and deletes right after the key check, so only the other modes change a
        // position and press F2.
        if (mode != 3) {
            retype(t.edit("fmiAFSI1e"), "5");
            t.key(Qt::Key_F2);
        }
        // The first text shown precedes the failure and is skipped; the rest must match exactly
        // and in order.
        QCOMPARE(t.prompter.texts().mid(1), messages);
        QCOMPARE(t.stored(), QStringLiteral("1/5010/0/22/1;2/1010/0/9/12;2/1030/1/11/12"));
        QVERIFY(t.history().isEmpty());
    }

    // A setting another program stored under the new key after the key check is not written over.
    void newSettingMeetsTheOtherProgramsSave() {
        Fixture t;
        t.mode(1);
        t.enterKey("1", "1010", "");
        retype(t.edit("fmiAFSI1e"), "5");
        // Stores 1/1010/0 after the key check passed in mode 1, so the later insert meets an
        // existing key.
        t.root.exec(aggregationRows({{1, 1010, 0, 7, 1}}));
        t.key(Qt::Key_F2);
        QCOMPARE(t.prompter.texts().last(), zepu::data::keyTakenText());
        // The other program's positions 7/1 stay, and nothing is logged.
        QCOMPARE(t.stored(), QStringLiteral("1/1010/0/7/1;1/5010/0/22/1;2/1010/0/9/12;2/1030/1/11/12"));
        QVERIFY(t.history().isEmpty());
    }

    // F1 outside the code fields opens the inquiry list, F15 the history list; a clicked row's key
    // comes back and is checked.
    void listsHandTheirKeyBack_data() {
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("positions");
        // Each row gives the key to press, the dialog name expected, the list's key columns, the
        // key to pick and the positions expected once it is loaded.
        QTest::newRow("inquiry") << int(Qt::Key_F1) << "AX6011FRM" << keyFields << "2/1010/0"
                                 << "  9/ 12";
        // The history list shows the key's history only.
        QTest::newRow("history") << int(Qt::Key_F3) << "AX6012FRM" << QStringList{"CFSKC", "CFKMC", "CFHKC"}
                                 << "2/1030/1"
                                 << " 11/ 12";
    }
    void listsHandTheirKeyBack() {
        QFETCH(int, keyCode);
        QFETCH(QString, dialog);
        QFETCH(QStringList, fields);
        QFETCH(QString, picked);
        QFETCH(QString, positions);
        Fixture t(
            aggregationRows({{2, 1030, 1, 11, 12}, {2, 1010, 0, 9, 12}}).history(10, "ws", 20260101, 90000));
        t.enterKey("2", "1030", "1"); // F1 on a position opens the list
        QString shown, listed;
        // The handler records which dialog opened and what it lists. It then clicks the picked
        // row, or closes the dialog with F12 when that row is absent so the test does not hang.
        onModal([&](QWidget* w) {
            shown = w->objectName();
            auto* list = static_cast<zepu::screens::GridDialog*>(w);
            listed = listedKeys(list->grid(), fields);
            const int row = rowOf(list->grid(), picked, fields);
            if (row < 0)
                press(w, Qt::Key_F12);
            else
                clickRow(list->grid(), row);
        });
        // The history row is pressed as Shift+F3.
        t.key(static_cast<Qt::Key>(keyCode), keyCode == Qt::Key_F3 ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(shown, dialog);
        QVERIFY2(listed.contains(picked), qPrintable(listed));
        QCOMPARE(t.shownKey(), picked);
        // The picked key's own positions are loaded and the screen waits at DSP2 for changes.
        QCOMPARE(t.positions(), positions);
        QCOMPARE(t.screen->step(), Step::DSP2);
    }
};

ZEPU_TEST_CLASS(AggregationSettingScreenTest)
#include "AggregationSettingScreenTest.moc"
