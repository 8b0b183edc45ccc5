/*
 * Drives the control-file maintenance screen through its type panels: basic information,
 * processing year and per-year, per-unit voucher counters. It checks what each save writes to
 * ACN1A and logs to CCN1A. Each test builds a fresh Fixture from records(), so tests share no
 * state. Keys and field entries go through the fixture, and the results are read back with SQL.
 * The two list dialogs are exercised through a separate GridFixture over the same records.
 */
#include "masters/ControlFileScreen.h"
#include "masters/ControlFileLists.h"
#include "screens/GridView.h"
#include "screens/ListDialog.h"
#include "support/GridFixture.h"
#include "support/GridProbe.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

#include <QPushButton>
#include <QTest>

using namespace zepu::test;
using zepu::masters::ControlFileScreen;
using zepu::screens::ListDialog;
using zepu::screens::Step;

namespace {

// Seeds three units; unit 5 has no counter, so it serves for inserting one. It names the type 1
// and type 3 records and adds three type 2 counters: 2024/1 at 15, 2024/3 at 7 and 2023/1 at 99.
TableRows records() {
    return unitRows({{1, "本店"}, {3, "第二農場"}, {5, "加工部門"}}) +
           "UPDATE ACN1A SET AGNAM = '山田太郎' WHERE AGTYP IN (1, 3);" + counterRow(2024, 1, 15) +
           counterRow(2024, 3, 7) + counterRow(2023, 1, 99);
}

struct Fixture : ScreenFixture<ControlFileScreen> {
    Fixture() : ScreenFixture(records(), [] { return zepu::masters::openControlFileScreen(nullptr); }) {}
    // The btnMOD caption names the type panel being shown, such as "基本情報" or "取引ＮＯ".
    QString type() const { return screen->findChild<QPushButton*>("btnMOD")->text(); }
    // Returns the number, name and three tax columns of the record keyed by type, year and unit,
    // or an empty list when no such row exists. Types 1 and 3 sit at year 0, unit 0.
    QVariantList record(int type, int year, int unit) const {
        const auto rows = root.rows(
            QStringLiteral("SELECT AGTNO, AGNAM, AGZFG, AGZHS, AGZMR FROM ACN1A WHERE AGTYP = %1 AND "
                           "AGNEN = %2 AND AGTAN = %3")
                .arg(type)
                .arg(year)
                .arg(unit));
        return rows.value(0);
    }
    // Log kinds of the history rows, each with whether its time stamp equals the first row's.
    QList<QVariantList> history() const {
        // Date and time are combined into one number. The last column is 1 when a row's stamp
        // equals the earliest stamp in the table, so rows written by one save all end in 1. Rows
        // are ordered by rowid, which is the order they were inserted.
        return root.rows("SELECT CGTYP, CGNEN, CGTAN, CGTNO, CGLGKB, CGDATE * 1000000 + CGTIME = "
                         "(SELECT MIN(CGDATE * 1000000 + CGTIME) FROM CCN1A) FROM CCN1A ORDER BY rowid");
    }
    // F5 must come first so that the counter panel's key fields are the ones shown. Return leaves
    // the year field, and entering the unit loads the key.
    void enterCounterKey(const QString& year, const QString& unit) {
        key(Qt::Key_F5);
        retype(edit("fmiAGNENe"), year);
        key(Qt::Key_Return);
        enter("fmiAGTANe", unit);
    }
};

struct List : GridFixture<ListDialog> {
    List() : GridFixture(records()) {}
};

} // namespace

class ControlFileScreenTest : public QObject {
    Q_OBJECT
private slots:
    // It opens on the basic information; F4 and F5 show the other types' panels.
    void typesHaveTheirOwnPanels() {
        // A fresh screen opens on the basic information panel with the focus on the name field.
        // F10 is disabled there and becomes enabled only on the counter panel.
        Fixture t;
        QCOMPARE(t.screen->objectName(), QStringLiteral("AX7010FRM"));
        QCOMPARE(t.type(), QStringLiteral("基本情報"));
        QCOMPARE(t.focusName(), QStringLiteral("fmiAGNAMe"));
        QCOMPARE(t.edit("fmiAGNAMe")->text(), QStringLiteral("山田太郎"));
        QCOMPARE(t.edit("fmiAGZFGe")->text(), QStringLiteral("1"));
        QVERIFY(!t.screen->functionButton(10)->isEnabled());
        t.key(Qt::Key_F4);
        QCOMPARE(t.type(), QStringLiteral("処理年度"));
        QCOMPARE(t.edit("fmiAGTNO1e")->text(), QStringLiteral("2026"));
        QCOMPARE(t.focusName(), QStringLiteral("fmiAGTNO1e"));
        QVERIFY(t.edit("fmiAGTNO1e")->isVisible() && !t.edit("fmiAGNAMe")->isVisible());
        t.key(Qt::Key_F5);
        QCOMPARE(t.type(), QStringLiteral("取引ＮＯ"));
        QCOMPARE(t.focusName(), QStringLiteral("fmiAGNENe"));
        QVERIFY(t.screen->functionButton(10)->isEnabled());
        // The counters are listed in the grid's order, which is not ascending by year.
        QCOMPARE(listedKeys(t.screen->counterGrid(), {"AGNEN", "AGTAN", "AGTNO"}),
                 QStringLiteral("2024/1/15;2024/3/7;2023/1/99"));
        // The btnMOD button leaves the counter panel and goes back to basic information, where F7
        // is disabled.
        t.screen->findChild<QPushButton*>("btnMOD")->click();
        QCOMPARE(t.type(), QStringLiteral("基本情報"));
        QVERIFY(!t.screen->functionButton(7)->isEnabled());
    }

    // Types 1 and 2 change only the number, type 3 everything but it; a change writes 21 and 22 with
    // one time stamp, an insert 10.
    void saveInsertsOrUpdatesItsOwnColumns() {
        Fixture t;
        t.key(Qt::Key_F4);
        // Entering the year asks for confirmation. The update then logs kind 21 with the old
        // number, 2026, and kind 22 with the new one, both with the same time stamp.
        t.enter("fmiAGTNO1e", "2025");
        QCOMPARE(t.prompter.shown.last().text, QStringLiteral("更新してもよいですか？"));
        QCOMPARE(t.record(1, 0, 0), (QVariantList{2025, "山田太郎", 0, 0, 0}));
        QCOMPARE(t.history(), (QList<QVariantList>{{1, 0, 0, 2026, 21, 1}, {1, 0, 0, 2025, 22, 1}}));
        QCOMPARE(t.edit("fmiAGTNO1e")->text(), QStringLiteral("2025"));
        QCOMPARE(t.screen->step(), Step::DSP2);

        // F6 shows the basic information panel again. The name is stored trimmed, and type 3's
        // number stays 0, because its save leaves the number column alone.
        t.key(Qt::Key_F6);
        retype(t.edit("fmiAGNAMe"), "  佐藤花子 ");
        retype(t.edit("fmiAGZHSe"), "3");
        t.key(Qt::Key_F2);
        QCOMPARE(t.root.rows("SELECT AGTNO, AGNAM, AGZFG, AGZHS FROM ACN1A WHERE AGTYP = 3").value(0),
                 (QVariantList{0, "佐藤花子", 1, 3}));

        // With the type 1 row and its history gone, the next save has to insert. The insert fills
        // the other columns with an empty name and zeros, and logs a single kind 10 row.
        t.root.exec("DELETE FROM ACN1A WHERE AGTYP = 1; DELETE FROM CCN1A;");
        t.key(Qt::Key_F4);
        t.enter("fmiAGTNO1e", "0");
        QCOMPARE(t.record(1, 0, 0), (QVariantList{0, "", 0, 0, 0}));
        QCOMPARE(t.history(), (QList<QVariantList>{{1, 0, 0, 0, 10, 1}}));
    }

    // A failing save names its statement with the control file's own numbers and texts, then the
    // save around it; nothing is left half written.
    void failedSavesShowTheirOwnMessages_data() {
        QTest::addColumn<bool>("newCounter"); // else the processing year, which is stored
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("statement");
        QTest::newRow("insert")
            << true << "CREATE TRIGGER T BEFORE INSERT ON ACN1A BEGIN SELECT RAISE(ABORT, 'disk full'); END"
            << "[011]レコードのファイル追加に失敗しました";
        QTest::newRow("update")
            << false << "CREATE TRIGGER T BEFORE UPDATE ON ACN1A BEGIN SELECT RAISE(ABORT, 'disk full'); END"
            << "[012]レコードのファイル更新に失敗しました";
        QTest::newRow("history")
            << false << "CREATE TRIGGER T BEFORE INSERT ON CCN1A BEGIN SELECT RAISE(ABORT, 'disk full'); END"
            << "[015]ログファイルの追加に失敗しました(21)";
    }
    void failedSavesShowTheirOwnMessages() {
        QFETCH(bool, newCounter);
        QFETCH(QString, trigger);
        QFETCH(QString, statement);
        Fixture t;
        // Each trigger aborts with "disk full" on its own statement. In the "history" row, the
        // ACN1A update runs before the first log insert (kind 21) fails.
        t.root.exec(trigger);
        if (newCounter) {
            t.enterCounterKey("2024", "5");
            t.enter("fmiAGTNO2e", "15");
        } else {
            t.key(Qt::Key_F4);
            t.enter("fmiAGTNO1e", "2025");
        }
        // The first prompt, the confirmation, is skipped. What follows is the failed statement's
        // message, the general save message, and the database text ending in a period.
        QCOMPARE(t.prompter.texts().mid(1),
                 (QStringList{statement, "[020]マスターファイルの更新に失敗しました", "disk full."}));
        // No counter for 2024/5 exists, the year is still 2026 and no history row remains. The
        // update that ran before the failed log insert was undone as well.
        QVERIFY(t.record(2, 2024, 5).isEmpty());
        QCOMPARE(t.record(1, 0, 0).value(0), QVariant(2026));
        QVERIFY(t.history().isEmpty());
    }

    // A counter without a row comes up empty and is inserted; a counter may be set lower than the
    // vouchers stored, journal entry then takes the next free number.
    void voucherCounters() {
        Fixture t;
        // Unit 5 has no counter, so the unit name comes up from the unit master, the number is
        // empty and the focus waits on it.
        t.enterCounterKey("2024", "5");
        QCOMPARE(t.edit("fmoAGTANe")->text(), QStringLiteral("加工部門"));
        QCOMPARE(t.focusName(), QStringLiteral("fmiAGTNO2e"));
        QVERIFY(t.edit("fmiAGTNO2e")->text().isEmpty());
        t.enter("fmiAGTNO2e", "15");
        QCOMPARE(t.record(2, 2024, 5), (QVariantList{15, "", 0, 0, 0}));
        // After the insert the screen is back at DSP1 on the key panel, with the grid positioned
        // on the new counter.
        QCOMPARE(t.screen->step(), Step::DSP1); // the key panel waits again, the grid on the counter
        QCOMPARE(currentKey(t.screen->counterGrid(), {"AGNEN", "AGTAN"}), QStringLiteral("2024/5"));

        t.enterCounterKey("2024", "1");
        // Numbers are shown right-aligned in six characters: "15" appears as four blanks and two
        // digits. The stored 15 may then be lowered to 3.
        QCOMPARE(t.edit("fmiAGTNO2e")->text(), QStringLiteral("    15"));
        t.enter("fmiAGTNO2e", "3");
        QCOMPARE(t.record(2, 2024, 1).value(0), QVariant(3));
        QCOMPARE(t.screen->messageLine(), QStringLiteral("ファイルの更新が終了しました"));
    }

    void keyChecks_data() {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty year") << ""
                                    << "1"
                                    << "年度を入力して下さい";
        QTest::newRow("five-digit year") << "12345"
                                         << "1"
                                         << "年度が 4文字超え入力されています";
        QTest::newRow("empty unit") << "2024"
                                    << ""
                                    << "会計単位コードは数値で入力して下さい";
        QTest::newRow("three-digit unit") << "2024"
                                          << "100"
                                          << "会計単位コードが 2文字超え入力されています";
        QTest::newRow("unknown unit") << "2024"
                                      << "99"
                                      << "会計単位マスターに存在しません";
    }
    void keyChecks() {
        QFETCH(QString, year);
        QFETCH(QString, unit);
        QFETCH(QString, message);
        Fixture t;
        t.enterCounterKey(year, unit);
        // Each refused key leaves its message on the message line and keeps the screen at DSP1.
        // Note that a blank unit is reported as not numeric rather than as empty.
        QCOMPARE(t.screen->messageLine(), message);
        QCOMPARE(t.screen->step(), Step::DSP1);
    }

    // F2 runs the checks of the type's panel before the confirmation: a name of 21 bytes or a tax
    // setting without a name row is refused, not cut or stored.
    void basicInformationChecks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Ten full-width characters make the 20-byte limit, and one more letter goes over it. The
        // trailing-blank row is refused too, so the blank counts toward the length before any
        // trimming.
        QTest::newRow("name of 20 bytes") << "fmiAGNAMe"
                                          << "山田太郎山田太郎山田"
                                          << "";
        QTest::newRow("name of 21 bytes") << "fmiAGNAMe"
                                          << "山田太郎山田太郎山田A"
                                          << "氏名漢字が 漢字10文字(20ﾊﾞｲﾄ)超え入力されています";
        QTest::newRow("name with a trailing blank") << "fmiAGNAMe"
                                                    << "山田太郎山田太郎山田 "
                                                    << "氏名漢字が 漢字10文字(20ﾊﾞｲﾄ)超え入力されています";
        // Thirteen characters of telephone number pass; "03-1234-567890", with fourteen, is
        // refused.
        QTest::newRow("telephone of 14") << "fmiAGTELe"
                                         << "03-1234-56789"
                                         << "";
        QTest::newRow("telephone of 14 bytes") << "fmiAGTELe"
                                               << "03-1234-567890"
                                               << "電話番号が 13文字超え入力されています";
        // Tax calculation accepts only codes found in the name master. 3 is refused, an empty
        // field is reported as not numeric, and rounding 0 passes while 4 is refused.
        QTest::newRow("tax calculation 3")
            << "fmiAGZFGe"
            << "3"
            << "消費税計算 1:必要　2:不要　で入力して下さい（名称マスター(消費税計算)に存在しません）";
        QTest::newRow("tax calculation empty") << "fmiAGZFGe"
                                               << ""
                                               << "消費税計算コードは数値で入力して下さい";
        QTest::newRow("tax rounding 0") << "fmiAGZMRe"
                                        << "0"
                                        << "";
        QTest::newRow("tax rounding 4")
            << "fmiAGZMRe"
            << "4"
            << "消費税丸め 1:1円単位 2:10円単位 3:100円単位 で入力して下さい（名称マスター(消費税丸め)に存在しません）";
    }
    void basicInformationChecks() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Fixture t;
        retype(t.edit(field), typed);
        t.key(Qt::Key_F2);
        // An empty message marks an accepted value. The save finishes and the field shows the
        // stored, trimmed text.
        if (message.isEmpty()) {
            QCOMPARE(t.screen->messageLine(), QStringLiteral("ファイルの更新が終了しました"));
            QCOMPARE(t.edit(field)->text(), t.edit(field)->text().trimmed()); // shown again as stored
            return;
        }
        // A refused value puts the focus back on its field. Nothing is prompted and nothing is
        // logged.
        QCOMPARE(t.screen->messageLine(), message);
        QCOMPARE(t.focusName(), field);
        QVERIFY(t.prompter.shown.isEmpty());
        QVERIFY(t.history().isEmpty());
    }

    // A click on a counter, or Enter on it after Ctrl+Down took the focus to the grid, loads it and
    // waits on its number; Enter there asks to save.
    void gridClickLoadsTheCounter_data() {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("click") << false;
        QTest::newRow("Ctrl+Down, Enter") << true;
    }
    void gridClickLoadsTheCounter() {
        QFETCH(bool, keyboard);
        Fixture t;
        t.key(Qt::Key_F5);
        auto* grid = t.screen->counterGrid();
        // Looks up the grid row of counter 2024/3 first, so the keyboard path can step to it with
        // Down presses from Home.
        const int row = rowOf(grid, QStringLiteral("2024/3"), {"AGNEN", "AGTAN"});
        if (keyboard) {
            // Ctrl+Down moves the focus from the key panel into the grid.
            t.key(Qt::Key_Down, Qt::ControlModifier);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
            t.key(Qt::Key_Home);
            for (int r = 0; r < row; ++r)
                t.key(Qt::Key_Down);
            t.key(Qt::Key_Return);
        } else {
            clickRow(grid, row);
        }
        QCOMPARE(t.edit("fmiAGNENe")->text(), QStringLiteral("2024"));
        QCOMPARE(t.edit("fmiAGTANe")->text(), QStringLiteral("3"));
        QCOMPARE(t.edit("fmoAGTANe")->text(), QStringLiteral("第二農場"));
        // The loaded counter's number, 7, is shown padded to six characters, and the focus waits
        // on it for the new value.
        QCOMPARE(t.edit("fmiAGTNO2e")->text(), QStringLiteral("     7"));
        QCOMPARE(t.focusName(), QStringLiteral("fmiAGTNO2e"));
        t.enter("fmiAGTNO2e", "8");
        QCOMPARE(t.record(2, 2024, 3).value(0), QVariant(8));
    }

    // Next and previous walk the counters by year and unit; after them Enter on the number returns
    // to the key panel without a save, F2 saves the counter loaded.
    void nextAndPreviousCounter() {
        Fixture t;
        // Starting from 2023/1, F10 steps to 2024/1 and then to 2024/3. The unit field shows
        // right-aligned, so the year and unit concatenate as "2024 1".
        t.enterCounterKey("2023", "1");
        t.key(Qt::Key_F10);
        QCOMPARE(t.edit("fmiAGNENe")->text() + t.edit("fmiAGTANe")->text(), QStringLiteral("2024 1"));
        QCOMPARE(t.edit("fmiAGTNO2e")->text(), QStringLiteral("    15"));
        t.key(Qt::Key_F10);
        QCOMPARE(t.edit("fmoAGTANe")->text(), QStringLiteral("第二農場"));
        // With no counter after 2024/3, F10 warns and leaves 2024/3 loaded. F11 then goes back to
        // 2024/1.
        t.key(Qt::Key_F10);
        QCOMPARE(t.prompter.shown.last().text, QStringLiteral("次候補のデータがありません"));
        QCOMPARE(t.prompter.shown.last().caption, QStringLiteral("警告"));
        QCOMPARE(t.edit("fmiAGTANe")->text(), QStringLiteral(" 3"));
        t.key(Qt::Key_F11);
        QCOMPARE(t.edit("fmiAGTANe")->text(), QStringLiteral(" 1"));
        // After F10 or F11, Enter on the number returns to DSP1 without saving, so no history row
        // is written.
        t.enter("fmiAGTNO2e", "20");
        QCOMPARE(t.screen->step(), Step::DSP1);
        QVERIFY(t.history().isEmpty());
        // Loading 2024/1 and pressing F11 brings up 2023/1. F2 then saves it unchanged, logging
        // kinds 21 and 22 with the same number, 99.
        t.enter("fmiAGTANe", "1");
        t.key(Qt::Key_F11);
        t.key(Qt::Key_F2);
        QCOMPARE(t.history(), (QList<QVariantList>{{2, 2023, 1, 99, 21, 1}, {2, 2023, 1, 99, 22, 1}}));
    }

    // The inquiry list from the counter panel lists every record and starts on the counter; the
    // history list opens on the screen's type; a unit condition's search returns the unit.
    void lists() {
        List t;
        // The key passed in, type 2, 2024/3, becomes the grid's current row among all five
        // records.
        t.open(zepu::masters::controlInquiryList({2, 2024, 3}));
        QCOMPARE(t.dialog->windowTitle(), QStringLiteral("コントロールファイル情報照会"));
        QCOMPARE(t.rows({"AGTYP", "AGNEN", "AGTAN"}),
                 QStringLiteral("1/0/0;2/2024/1;2/2024/3;2/2023/1;3/0/0"));
        QCOMPARE(currentKey(t.grid(), {"AGTYP", "AGNEN", "AGTAN"}), QStringLiteral("2/2024/3"));
        // Year 0 is shown as an empty cell. Type 3's tax calculation code shows as "必要", and each
        // counter's unit shows its name.
        QCOMPARE(cellText(t.grid(), 0, "年度"), QString());
        QCOMPARE(cellText(t.grid(), 0, "タイプ"), QStringLiteral("処理年度"));
        QCOMPARE(cellText(t.grid(), 4, "計算"), QStringLiteral("必要"));
        QCOMPARE(cellText(t.grid(), 2, "会計単位名"), QStringLiteral("第二農場"));
        // With the unit condition blank, F1 opens the unit search. The modal handler clicks unit
        // 5, which fills the condition's value.
        setCondition(t.panel(), 0, QStringLiteral("会計単位"), QStringLiteral("="), QString());
        onModal([](QWidget* w) {
            auto* search = static_cast<zepu::screens::GridDialog*>(w);
            clickRow(search->grid(), rowOf(search->grid(), QStringLiteral("5"), {"AATAN"}));
        });
        QTest::mouseClick(t.panel()->f1Button(0), Qt::LeftButton);
        QCOMPARE(conditionRows(t.panel()), QStringLiteral("会計単位=5|=|="));

        List h;
        // The history list opens with a type condition preset from the key's first item.
        h.open(zepu::masters::controlHistoryList({3, 0, 0}));
        QCOMPARE(conditionRows(h.panel()), QStringLiteral("タイプ=3|=|="));
    }

    // F15 on the counter panel: the history of type 2; a row click puts its key into the key fields
    // and waits in the key panel without loading it.
    void historyRowClickFillsTheKey() {
        Fixture t;
        // Saving 2024/3 as 9 writes history kinds 21 and 22, which the history list must then
        // show.
        t.enterCounterKey("2024", "3");
        t.enter("fmiAGTNO2e", "9");
        t.key(Qt::Key_F5);
        QString preset;
        onModal([&preset](QWidget* w) {
            auto* list = static_cast<ListDialog*>(w);
            preset = conditionRows(list->conditions()) + QLatin1Char('@') +
                     listedKeys(list->grid(), {"CGNEN", "CGTAN", "CGLGKB"});
            clickRow(list->grid(), 0);
        });
        // F15 opens the history list preset to type 2. The row click fills only the key fields;
        // the screen stays at DSP1 and the number stays empty, because the counter is not loaded.
        t.screen->functionButton(15)->click();
        QCOMPARE(preset, QStringLiteral("タイプ=2|=|=@2024/3/21;2024/3/22"));
        QCOMPARE(t.edit("fmiAGNENe")->text() + QLatin1Char('/') + t.edit("fmiAGTANe")->text(),
                 QStringLiteral("2024/3"));
        QCOMPARE(t.screen->step(), Step::DSP1);
        QVERIFY(t.edit("fmiAGTNO2e")->text().isEmpty());
    }
};

ZEPU_TEST_CLASS(ControlFileScreenTest)
#include "ControlFileScreenTest.moc"
