/*
 * Drives the voucher inquiry list AI1011FRM on a small in-memory ledger and checks its whole
 * protocol. The caller empties the AI1010CM block by creating the form, writes year, unit and
 * number into it and shows the form. The list then presets its condition panel from the block,
 * lists and positions on the matching rows, and writes the clicked row's key back or leaves the
 * block alone on F12. Further tests cover F5 searches with their checks and error marking, F10
 * export, F1 code searches from condition rows, cell formatting and a failing query.
 */
#include "journal/AI1010CM.h"
#include "journal/AI1011FRM.h"
#include "journal/ListProbe.h"
#include "platform/WinColor.h"
#include "screens/AD1010CM.h"
#include "screens/CodeSearchDialog.h"
#include "support/ScriptedPrompter.h"
#include "support/TestMain.h"
#include "support/TestRoot.h"

#include <memory>

using namespace zepu::test;
using zepu::journal::AI1010CM;
using zepu::journal::AI1011FRM;
using zepu::platform::winColor;

namespace {

// Builds one AKAIA insert. %6 (the date) and %9 (the amount) each appear twice, so QString::arg
// fills both places. The description is pasted into the SQL as it is, so the caller doubles any
// quote, as "O''Neil返品" does.
QString voucher(int nen, int tan, int tno, int rkb, int gyo, int ymd, int kmc, int hkc, qint64 kin, int zrc,
                const QString& tky) {
    return QStringLiteral("INSERT INTO AKAIA VALUES (%1,%2,%3,%4,%5,'A',%6,%7,%8,'','',%9,%10,0,'%11','',"
                          "0,0,0,0,0,0,0,0,%9,%6,0);")
        .arg(nen).arg(tan).arg(tno).arg(rkb).arg(gyo).arg(ymd).arg(kmc).arg(hkc).arg(kin).arg(zrc).arg(tky);
}

// Columns that make a row's key. listedKeys and currentKey join them with "/", for example
// "2024/1/15/2/1", and join rows with ";".
const QStringList kKey = {"AKNEN", "AKTAN", "AKTNO", "AKRKB", "AKGYO"};

struct List {
    TestRoot root;
    ScriptedPrompter prompter;
    RecordingShell shell;
    std::unique_ptr<zepu::data::MasterDML> dml;
    std::unique_ptr<AI1011FRM> list;

    // Ten voucher rows: one from 2023, then 2024 unit 1 vouchers 1, 15 and 16 and unit 2 voucher
    // 1. Each voucher has a kind-0, line-0 header row. Voucher 15 balances 12000 debit against
    // 12000 credit, and voucher 16 holds a negative amount. Units 1, 2 and 5 exist in AKTNA for
    // the code search.
    List() {
        root.exec(QStringLiteral("INSERT INTO AKTNA VALUES (1,'A','本店',0);"
                                 "INSERT INTO AKTNA VALUES (2,'A','支店',0);"
                                 "INSERT INTO AKTNA VALUES (5,'A','第五農場',0);") +
                  voucher(2023, 1, 3, 0, 0, 20230401, 0, 0, 0, 0, QStringLiteral("前年")) +
                  voucher(2024, 1, 1, 0, 0, 20240105, 0, 0, 0, 0, QStringLiteral("期首")) +
                  voucher(2024, 1, 1, 1, 1, 20240105, 1030, 2, 0, 0, QString()) +
                  voucher(2024, 1, 15, 0, 0, 20240315, 0, 0, 0, 0, QStringLiteral("ﾋﾘｮｳ購入")) +
                  voucher(2024, 1, 15, 1, 1, 20240315, 5110, 0, 12000, 1, QString()) +
                  voucher(2024, 1, 15, 2, 1, 20240315, 1010, 0, 12000, 0, QString()) +
                  voucher(2024, 1, 16, 0, 0, 20240316, 0, 0, 0, 0, QStringLiteral("O''Neil返品")) +
                  voucher(2024, 1, 16, 1, 1, 20240316, 1010, 0, -500, 4, QString()) +
                  voucher(2024, 2, 1, 0, 0, 20240401, 0, 0, 0, 0, QStringLiteral("支店")) +
                  voucher(2024, 2, 1, 1, 1, 20240401, 5110, 0, 1234567, 0, QString()));
        dml = root.openDataModule();
    }
    // The caller's protocol: create (which empties the block), fill the block, show.
    void open(int year, int unit, int number) {
        // Creating the form zeroes the block, so the key has to be written after construction.
        // Filling it first would lose the caller's voucher.
        list = std::make_unique<AI1011FRM>(nullptr);
        AI1010CM.year = year;
        AI1010CM.unit = unit;
        AI1010CM.voucher = number;
        activate(list.get());
    }
    zepu::screens::GridView* grid() const { return list->grid(); }
    zepu::screens::GridConditionPanel* panel() const { return list->conditions(); }
    QString rows() const { return listedKeys(grid(), kKey); }
    void search() {
        // A modal dialog closed over the list can leave another window active, and F5 has to reach
        // the list.
        activate(list.get()); // again after a code search dialog closed over it
        press(list.get(), Qt::Key_F5);
    }
};

} // namespace

class AI1011FRMTest : public QObject {
    Q_OBJECT
private slots:
    void creationEmptiesTheBlock() {
        List t;
        // All six block fields are set to 9, so the test can see which ones construction resets.
        AI1010CM = {9, 9, 9, 9, 9, 9};
        AI1011FRM list(nullptr);
        // The five key fields are reset; the sum is 0 only if each one is.
        QCOMPARE(AI1010CM.year + AI1010CM.unit + AI1010CM.voucher + AI1010CM.recordKind + AI1010CM.line, 0);
        QCOMPARE(AI1010CM.copyFlag, 9); // the list never touches it
    }

    void opensOnTheCallersVoucher() {
        List t;
        t.open(2024, 1, 15);
        QCOMPARE(t.list->objectName(), QStringLiteral("AI1011FRM"));
        QCOMPARE(t.list->windowTitle(), QStringLiteral("会計データ情報照会"));
        // Year and unit become conditions. The voucher number does not become a condition value,
        // so the list shows the whole unit and only positions on the voucher.
        QCOMPARE(conditionRows(t.panel()), QStringLiteral("年度=2024|会計単位=1|取引NO="));
        // Only 2024 unit 1 is listed: the 2023 voucher and the unit 2 voucher are left out.
        QCOMPARE(t.rows(), QStringLiteral("2024/1/1/0/0;2024/1/1/1/1;2024/1/15/0/0;2024/1/15/1/1;2024/1/15/2/1;"
                                          "2024/1/16/0/0;2024/1/16/1/1"));
        // The cursor rests on the caller's voucher header, since creation set kind and line to 0.
        QCOMPARE(currentKey(t.grid(), kKey), QStringLiteral("2024/1/15/0/0"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t.grid()));
        QVERIFY(t.prompter.shown.isEmpty());
    }

    void withoutAYearListsEveryRow() {
        List t;
        t.open(0, 1, 15);
        // With year 0, neither year nor unit is preset, only an empty voucher-number row, and
        // nothing is positioned.
        QCOMPARE(conditionRows(t.panel()), QStringLiteral("取引NO=|=|="));
        // All ten fixture rows, across both years and both units.
        QCOMPARE(t.grid()->proxy()->rowCount(), 10);
        // The first row is current, so the caller's number 15 is not located when there is no
        // year.
        QCOMPARE(currentKey(t.grid(), kKey), QStringLiteral("2023/1/3/0/0"));
    }

    void aRowClickReturnsItsKey() {
        List t;
        t.open(2024, 1, 15);
        clickRow(t.grid(), rowOf(t.grid(), QStringLiteral("2024/1/15/2/1"), kKey));
        QVERIFY(t.list->rowReturned());
        QVERIFY(!t.list->isVisible());
        // A click writes all five key fields, including the kind and line of the clicked line.
        QCOMPARE((QList<int>{AI1010CM.year, AI1010CM.unit, AI1010CM.voucher, AI1010CM.recordKind, AI1010CM.line}),
                 (QList<int>{2024, 1, 15, 2, 1}));
    }

    void backLeavesTheCallersKey() {
        List t;
        t.open(2024, 1, 15);
        // Moving the cursor has no effect on the block; only a click returns a key.
        t.grid()->moveToRow(0);
        press(t.list.get(), Qt::Key_F12);
        QVERIFY(!t.list->isVisible());
        QVERIFY(!t.list->rowReturned());
        QCOMPARE((QList<int>{AI1010CM.year, AI1010CM.unit, AI1010CM.voucher, AI1010CM.recordKind, AI1010CM.line}),
                 (QList<int>{2024, 1, 15, 0, 0}));
    }

    void showAI1011FRMRunsTheProtocol() {
        List t;
        // The handler is registered before the modal loop starts and runs once the list is shown,
        // picking a row inside it.
        onModal([](QWidget* w) {
            auto* list = static_cast<AI1011FRM*>(w);
            clickRow(list->grid(), rowOf(list->grid(), QStringLiteral("2024/1/16/1/1"), kKey));
        });
        // Number 0 only positions nothing; the pick fills the block, and the function reports that
        // a row came back.
        QVERIFY(zepu::journal::showAI1011FRM(nullptr, 2024, 1, 0));
        QCOMPARE((QList<int>{AI1010CM.year, AI1010CM.unit, AI1010CM.voucher, AI1010CM.recordKind, AI1010CM.line}),
                 (QList<int>{2024, 1, 16, 1, 1}));
    }

    void conditions_data() {
        QTest::addColumn<QStringList>("rows"); // column, operator, value for each row used
        QTest::addColumn<QString>("joiner");
        QTest::addColumn<QString>("found");
        // OR joins the two amount rows: 12000 twice and 1234567 pass ">= 10000", and -500 passes
        // "< 0". Headers with amount 0 fail both.
        QTest::newRow("amount >= or <") << QStringList{"金額", ">=", "10000", "金額", "<", "0"} << "OR"
                                        << "2024/1/15/1/1;2024/1/15/2/1;2024/1/16/1/1;2024/2/1/1/1";
        // The full-width kana value finds the header whose description starts with the same word
        // in half-width kana.
        QTest::newRow("full-width kana") << QStringList{"摘要", "=", "ヒリョウ"} << "AND" << "2024/1/15/0/0";
        // A single quote in the value must not break the query; it finds the O'Neil header.
        QTest::newRow("quote") << QStringList{"摘要", "=", "O'Neil"} << "AND" << "2024/1/16/0/0";
        QTest::newRow("credit lines") << QStringList{"区分", "=", "2"} << "AND" << "2024/1/15/2/1";
        // The tax column is matched by its short name: "5%" selects the line stored with tax code
        // 4.
        QTest::newRow("tax name") << QStringList{"税率", "=", "5%"} << "AND" << "2024/1/16/1/1";
        // AND joins the rows: the unit 2 voucher passes the date check but fails "<> 2".
        QTest::newRow("date and unit") << QStringList{"取引日", ">=", "20240316", "会計単位", "<>", "2"} << "AND"
                                       << "2024/1/16/0/0;2024/1/16/1/1";
    }
    void conditions() {
        QFETCH(QStringList, rows);
        QFETCH(QString, joiner);
        QFETCH(QString, found);
        List t;
        t.open(0, 0, 0);
        // Clears all three rows first, because open presets row 0 with an empty voucher-number
        // condition.
        for (int r = 0; r < 3; ++r) setCondition(t.panel(), r, QString(), QStringLiteral("="), QString());
        // Rows are given as column, operator, value triplets, so row r takes entries 3r to 3r+2.
        for (int r = 0; r * 3 < rows.size(); ++r) setCondition(t.panel(), r, rows[r * 3], rows[r * 3 + 1], rows[r * 3 + 2]);
        // Joiner button 0 sits between rows 0 and 1 and switches AND to OR.
        if (joiner == QLatin1String("OR")) QTest::mouseClick(t.panel()->joinerButton(0), Qt::LeftButton);
        t.panel()->valueField(0)->setFocus();
        t.search();
        // A successful search shows no prompt at all.
        QCOMPARE(t.prompter.texts(), QStringList());
        QCOMPARE(t.rows(), found);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t.panel()->valueField(0))); // F5 leaves the focus
    }

    // The grid rests during F5 and F10 without losing the focus to the condition panel.
    void searchAndExportLeaveTheFocusOnTheGrid() {
        List t;
        t.open(2024, 1, 15);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t.grid()));
        t.search();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t.grid()));
        // F5 lists the preset conditions again, so the cursor moves to the first row instead of
        // staying on voucher 15.
        QCOMPARE(currentKey(t.grid(), kKey), QStringLiteral("2024/1/1/0/0"));
        press(t.list.get(), Qt::Key_F10);
        QCOMPARE(t.shell.opened.size(), 1);
        // The export writes a real file that the recording shell only records as opened, so the
        // test removes it.
        QFile::remove(t.shell.opened.first());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t.grid()));
        // Updates are turned back on after the grid rested during the export.
        QVERIFY(t.grid()->updatesEnabled());
    }

    void failedChecksMarkEveryRowAndKeepTheList() {
        List t;
        t.open(2024, 2, 0);
        const QString before = t.rows();
        // Row 0 fails the numeric check, row 1 has a column but no value, and row 2 is valid.
        // Checking goes on after the first error, so every failing row is marked.
        setCondition(t.panel(), 0, QStringLiteral("取引NO"), QStringLiteral("="), QStringLiteral("1a"));
        setCondition(t.panel(), 1, QStringLiteral("会計単位"), QStringLiteral("="), QString());
        setCondition(t.panel(), 2, QStringLiteral("取引NO"), QStringLiteral("="), QStringLiteral("1"));
        t.search();
        // The message line shows the first failure, the one in condition 1.
        QCOMPARE(t.panel()->messageLine()->text(), QStringLiteral("条件１は数値で入力下さい"));
        QVERIFY(t.panel()->isMarked(0));
        QVERIFY(t.panel()->isMarked(1)); // "上から順番に入力下さい"
        QVERIFY(!t.panel()->isMarked(2));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t.panel()->valueField(1))); // the last marked
        // Failed checks leave the earlier list untouched.
        QCOMPARE(t.rows(), before);
    }

    void cellsShowNamesDatesAndAmounts() {
        List t;
        t.open(2024, 1, 15);
        const auto* g = t.grid();
        const int header = rowOf(g, QStringLiteral("2024/1/15/0/0"), kKey);
        const int debit = rowOf(g, QStringLiteral("2024/1/15/1/1"), kKey);
        const int credit = rowOf(g, QStringLiteral("2024/1/15/2/1"), kKey);
        QCOMPARE(cellText(g, header, "区分"), QString());
        QCOMPARE(cellText(g, debit, "区分"), QStringLiteral("借方"));
        QCOMPARE(cellText(g, credit, "区分"), QStringLiteral("貸方"));
        // Dates stored as yyyymmdd are shown as yyyy.mm.dd.
        QCOMPARE(cellText(g, debit, "取引日"), QStringLiteral("2024.03.15"));
        QCOMPARE(cellText(g, debit, "金額"), QStringLiteral("12,000"));
        QCOMPARE(cellText(g, header, "金額"), QString()); // 0 shows empty
        QCOMPARE(cellText(g, header, "行NO"), QString());
        // Tax code 1 shows as "10%". Credit lines stored with code 0 show nothing.
        QCOMPARE(cellText(g, debit, "税率"), QStringLiteral("10%"));
        QCOMPARE(cellText(g, credit, "税率"), QString());
        // The year column is shown with no thousands separator, unlike amounts.
        QCOMPARE(cellText(g, debit, "年度"), QStringLiteral("2024"));
        QCOMPARE(cellRole(g, debit, "金額", Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
        // Only the kind column of line rows is coloured, with one colour for debit and another for
        // credit. Headers and other columns have no foreground role.
        QCOMPARE(cellRole(g, debit, "区分", Qt::ForegroundRole).value<QColor>(), winColor(16711680));
        QCOMPARE(cellRole(g, credit, "区分", Qt::ForegroundRole).value<QColor>(), winColor(255));
        QVERIFY(!cellRole(g, header, "区分", Qt::ForegroundRole).isValid());
        QVERIFY(!cellRole(g, debit, "金額", Qt::ForegroundRole).isValid());
    }

    // A row's F1 opens the code search dialog on the row's column; a pick becomes the value, a cancel
    // keeps what was typed, and the row keeps its operator.
    void conditionF1PicksIntoTheRow() {
        List t;
        t.open(0, 0, 0);
        setCondition(t.panel(), 0, QStringLiteral("会計単位"), QStringLiteral(">="), QStringLiteral("2"));
        QString located;
        onModal([&located](QWidget* w) {
            auto* d = static_cast<zepu::screens::CodeSearchDialog*>(w);
            // The dialog opens positioned on the value typed in the row, 2, before the pick.
            located = currentKey(d->grid(), {"AATAN"});
            clickRow(d->grid(), rowOf(d->grid(), QStringLiteral("5"), {"AATAN"}));
        });
        QTest::mouseClick(t.panel()->f1Button(0), Qt::LeftButton);
        QCOMPARE(located, QStringLiteral("2"));
        QCOMPARE(t.panel()->valueField(0)->text(), QStringLiteral("5"));
        QCOMPARE(t.panel()->operatorButton(0)->text(), QStringLiteral(">="));
        QCOMPARE(t.list->focusWidget(), static_cast<QWidget*>(t.panel()->valueField(0)));

        // F12 cancels the second search, and the value retyped just before it stays.
        onModal([](QWidget* w) { press(w, Qt::Key_F12); });
        retype(t.panel()->valueField(0), QStringLiteral("3"));
        QTest::mouseClick(t.panel()->f1Button(0), Qt::LeftButton);
        QCOMPARE(t.panel()->valueField(0)->text(), QStringLiteral("3"));
        t.search();
        // Unit 5 exists only in AKTNA, so ">= 3" matches no voucher.
        QCOMPARE(t.rows(), QString()); // units 3 and above have no vouchers
    }

    // The voucher number's F1 searches the vouchers, not the journal dictionary, and a pick brings
    // back a voucher number.
    void conditionF1OnTheVoucherNumberSearchesVouchers() {
        List t;
        t.open(0, 0, 0);
        setCondition(t.panel(), 0, QStringLiteral("取引NO"), QStringLiteral("="), QString());
        QString caption;
        QString first;
        onModal([&](QWidget* w) {
            auto* d = static_cast<zepu::screens::CodeSearchDialog*>(w);
            caption = d->windowTitle();
            // Takes the first voucher number the dialog lists, so the pick of row 0 can be
            // compared with it.
            first = listedKeys(d->grid(), {"AKTNO"}).section(QLatin1Char(';'), 0, 0);
            clickRow(d->grid(), 0);
        });
        QTest::mouseClick(t.panel()->f1Button(0), Qt::LeftButton);
        QCOMPARE(caption, QStringLiteral("会計データ検索"));
        QVERIFY(!first.isEmpty());
        QCOMPARE(t.panel()->valueField(0)->text(), first);
    }

    // The sub-account's search lists the account typed in another row with its sub-accounts.
    void conditionF1OnASubAccountUsesTheAccountRow() {
        List t;
        t.open(0, 0, 0);
        setCondition(t.panel(), 0, QStringLiteral("科目"), QStringLiteral("="), QStringLiteral("1030"));
        setCondition(t.panel(), 1, QStringLiteral("補助"), QStringLiteral("="), QStringLiteral("1"));
        QString shown;
        onModal([&shown](QWidget* w) {
            auto* d = static_cast<zepu::screens::CodeSearchDialog*>(w);
            // Records every listed account/sub-account pair plus the cursor, joined by "@". Only
            // account 1030 from row 0 appears, and the cursor starts at the sub-account typed in
            // row 1.
            shown = listedKeys(d->grid(), {"ABKMC", "ABHKC"}) + QLatin1Char('@') + currentKey(d->grid(), {"ABKMC", "ABHKC"});
            // Row 2 is 1030/2, so the pick writes only the sub-account "2" into row 1 and leaves
            // row 0 alone.
            clickRow(d->grid(), 2);
        });
        QTest::mouseClick(t.panel()->f1Button(1), Qt::LeftButton);
        QCOMPARE(shown, QStringLiteral("1030/0;1030/1;1030/2@1030/1"));
        QCOMPARE(t.panel()->valueField(1)->text(), QStringLiteral("2"));
        QCOMPARE(t.panel()->valueField(0)->text(), QStringLiteral("1030"));
        t.search();
        // Only the unit 1 voucher 1 line has account 1030 with sub-account 2.
        QCOMPARE(t.rows(), QStringLiteral("2024/1/1/1/1"));
    }

    void conditionF1WithoutASearch_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("message");
        // Each row number gives its own message code, and no dialog opens.
        QTest::newRow("year") << 0 << "年度" << "[9061]この条件項目では検索がありません";
        QTest::newRow("no column") << 1 << "" << "[9062]この条件項目では検索がありません";
        QTest::newRow("description") << 2 << "摘要" << "[9063]この条件項目では検索がありません";
    }
    void conditionF1WithoutASearch() {
        QFETCH(int, row);
        QFETCH(QString, column);
        QFETCH(QString, message);
        List t;
        t.open(0, 0, 0);
        setCondition(t.panel(), row, column, QStringLiteral("="), QStringLiteral("7"));
        QTest::mouseClick(t.panel()->f1Button(row), Qt::LeftButton);
        QCOMPARE(t.prompter.texts(), QStringList{message});
        // The typed value survives the refused search.
        QCOMPARE(t.panel()->valueField(row)->text(), QStringLiteral("7"));
    }

    void queryFailureShowsItsMessages() {
        List t;
        t.open(2024, 1, 15);
        // Dropping a table the list query reads makes the next F5 fail inside the query.
        t.root.exec(QStringLiteral("DROP TABLE AZEIA;"));
        t.search();
        // The query error comes first and the file-level error second; a third prompt follows.
        QCOMPARE(t.prompter.texts().mid(0, 2), (QStringList{"[1010]会計データを表示時にエラーが発生しました",
                                                            "[1000]ファイルからの表示時にエラーが発生しました"}));
        QCOMPARE(t.prompter.shown.size(), 3);
        // The in-progress message stays on the line after the failure.
        QCOMPARE(t.panel()->messageLine()->text(), QStringLiteral("ただいまデータ抽出中です"));
        QVERIFY(t.list->isVisible());
        // The failure leaves the list shown and the grid usable.
        QVERIFY(t.grid()->isEnabled());
    }
};

ZEPU_TEST_CLASS(AI1011FRMTest)
#include "AI1011FRMTest.moc"
