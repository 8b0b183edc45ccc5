/*
 * Tests the voucher inquiry list dialog over three units and vouchers of 2023 and 2024. The tests
 * cover presets taken from the caller's key, a row pick returned as a VoucherKey, and how the
 * condition rows filter and are checked. They also cover how each condition row's F1 opens a code
 * search and how cells are formatted. Tests open the list through List, or call showVoucherInquiry
 * with an onModal callback that drives the modal dialog, then set condition rows and run F5
 * through search(). Listed rows are compared as kKey values joined by '/' and ';'. The fixture's
 * prompter records every message shown, so an empty record means no message box appeared.
 */
#include "journal/VoucherLists.h"
#include "platform/WinColor.h"
#include "screens/CodeSearchDialog.h"
#include "screens/ListDialog.h"
#include "support/GridFixture.h"
#include "support/TestMain.h"

using namespace zepu::test;
using zepu::journal::VoucherKey;
using zepu::platform::winColor;
using zepu::screens::ListDialog;

namespace {

// Short parameter names map onto voucherRow's fields. The recorded amount is set equal to kin, and
// the entry date equal to ymd.
TableRows voucher(int nen, int tan, int tno, int rkb, int gyo, int ymd, int kmc, int hkc, qint64 kin, int zrc,
                  const QString& tky) {
    return voucherRow({.year = nen,
                       .unit = tan,
                       .voucher = tno,
                       .side = rkb,
                       .line = gyo,
                       .date = ymd,
                       .account = kmc,
                       .sub = hkc,
                       .amount = kin,
                       .tax = zrc,
                       .text = tky,
                       .recorded = kin,
                       .entered = ymd});
}

const QStringList kKey = {"AKNEN", "AKTAN", "AKTNO", "AKRKB", "AKGYO"};

// Units 1, 2 and 5 and vouchers of 2023 and 2024.
TableRows fixtureRows() {
    // The vouchers give the search conditions something to tell apart. Voucher 15 has a half-width
    // kana description and a debit with tax code 1. Voucher 16 has a quote in its description and
    // a negative amount with tax code 4. 2024/1/1 has a line on account 1030 with sub-account 2.
    // Unit 2's only line carries 1234567, and unit 5 has no vouchers at all.
    return unitRows({{1, "本店"}, {2, "支店"}, {5, "第五農場"}}) +
           voucher(2023, 1, 3, 0, 0, 20230401, 0, 0, 0, 0, QStringLiteral("前年")) +
           voucher(2024, 1, 1, 0, 0, 20240105, 0, 0, 0, 0, QStringLiteral("期首")) +
           voucher(2024, 1, 1, 1, 1, 20240105, 1030, 2, 0, 0, QString()) +
           voucher(2024, 1, 15, 0, 0, 20240315, 0, 0, 0, 0, QStringLiteral("ﾋﾘｮｳ購入")) +
           voucher(2024, 1, 15, 1, 1, 20240315, 5110, 0, 12000, 1, QString()) +
           voucher(2024, 1, 15, 2, 1, 20240315, 1010, 0, 12000, 0, QString()) +
           voucher(2024, 1, 16, 0, 0, 20240316, 0, 0, 0, 0, QStringLiteral("O'Neil返品")) +
           voucher(2024, 1, 16, 1, 1, 20240316, 1010, 0, -500, 4, QString()) +
           voucher(2024, 2, 1, 0, 0, 20240401, 0, 0, 0, 0, QStringLiteral("支店")) +
           voucher(2024, 2, 1, 1, 1, 20240401, 5110, 0, 1234567, 0, QString());
}

struct List : GridFixture<ListDialog> {
    List() : GridFixture(fixtureRows()) {}
    // As journal entry's F1 opens it: year, unit and voucher number of the screen.
    void open(int year, int unit, int number) {
        GridFixture::open(zepu::journal::voucherInquiryList({year, unit, number}));
    }
    // The listed rows as a kKey string, such as "2024/1/1/0/0;2024/1/1/1/1".
    QString rows() const { return listedKeys(grid(), kKey); }
};

// A key as a list in kKey's order, so that QCOMPARE prints all five values when a key differs.
QList<int> keyOf(const VoucherKey& k) {
    return {k.year, k.unit, k.voucher, k.recordKind, k.line};
}

} // namespace

class VoucherInquiryListTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheCallersVoucher() {
        List t;
        t.open(2024, 1, 15);
        QCOMPARE(t.dialog->objectName(), QStringLiteral("AI1011FRM"));
        QCOMPARE(t.dialog->windowTitle(), QStringLiteral("会計データ情報照会"));
        // Year and unit are preset from the caller, but the voucher number row stays empty. So all
        // of unit 1's 2024 vouchers are listed, and the caller's voucher is only made current.
        QCOMPARE(conditionRows(t.panel()), QStringLiteral("年度=2024|会計単位=1|取引NO="));
        QCOMPARE(t.rows(),
                 QStringLiteral("2024/1/1/0/0;2024/1/1/1/1;2024/1/15/0/0;2024/1/15/1/1;2024/1/15/2/1;"
                                "2024/1/16/0/0;2024/1/16/1/1"));
        // The current row is the caller's header row, not the first listed row.
        QCOMPARE(currentKey(t.grid(), kKey), QStringLiteral("2024/1/15/0/0"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t.grid()));
        // Opening on a voucher shows no message.
        QVERIFY(t.prompter.shown.isEmpty());
    }

    void withoutAYearListsEveryRow() {
        List t;
        t.open(0, 1, 15);
        // With year 0 nothing is preset: row 0 names the voucher number column with an empty
        // value, and the other rows are blank.
        QCOMPARE(conditionRows(t.panel()), QStringLiteral("取引NO=|=|="));
        // All 10 voucher rows are listed; the unitRows entries are not voucher rows and do not
        // count.
        QCOMPARE(t.grid()->proxy()->rowCount(), 10);
        // The current row falls back to the first listed row, here the 2023 voucher.
        QCOMPARE(currentKey(t.grid(), kKey), QStringLiteral("2023/1/3/0/0"));
    }

    // The typed call (journal entry's F1 and F14): a row click, or Enter on the grid's current row,
    // returns the row's key, a credit line its record kind and line.
    void aRowClickReturnsItsKey_data() {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("click") << false;
        QTest::newRow("Down, Enter") << true;
    }
    void aRowClickReturnsItsKey() {
        QFETCH(bool, keyboard);
        List t;
        bool closed = false;
        onModal([&closed, keyboard](QWidget* w) {
            auto* list = static_cast<ListDialog*>(w);
            if (keyboard) {
                // The first Down moves to 2024/1/15/1/1, and the second to 2024/1/15/2/1, the
                // credit line the click variant picks.
                press(w, Qt::Key_Down); // from the caller's voucher, 2024/1/15/0/0
                press(w, Qt::Key_Down);
                press(w, Qt::Key_Return);
            } else {
                clickRow(list->grid(), rowOf(list->grid(), QStringLiteral("2024/1/15/2/1"), kKey));
            }
            // The dialog should close itself on a pick. Rejecting it when still open lets the
            // modal call return, so the test fails on closed instead of hanging.
            closed = !list->isVisible();
            if (!closed) list->reject();
        });
        const auto key = zepu::journal::showVoucherInquiry(nullptr, {2024, 1, 15});
        QVERIFY(closed);
        QVERIFY(key.has_value());
        QCOMPARE(keyOf(*key), (QList<int>{2024, 1, 15, 2, 1}));
    }

    void backReturnsNothing() {
        List t;
        onModal([](QWidget* w) {
            // Moving the current row first shows that F12 still returns nothing, whatever row is
            // current.
            static_cast<ListDialog*>(w)->grid()->moveToRow(0);
            press(w, Qt::Key_F12);
        });
        QVERIFY(!zepu::journal::showVoucherInquiry(nullptr, {2024, 1, 15}).has_value());
        QVERIFY(t.prompter.shown.isEmpty());
    }

    void conditions_data() {
        QTest::addColumn<QStringList>("rows"); // column, operator, value for each row used
        QTest::addColumn<QString>("joiner");
        QTest::addColumn<QString>("found");
        // 12000, 12000 and 1234567 pass >= 10000, and -500 passes < 0. Header rows, with amount 0,
        // pass neither.
        QTest::newRow("amount >= or <") << QStringList{"金額", ">=", "10000", "金額", "<", "0"} << "OR"
                                        << "2024/1/15/1/1;2024/1/15/2/1;2024/1/16/1/1;2024/2/1/1/1";
        // The full-width ヒリョウ with = finds the half-width ﾋﾘｮｳ購入, so the match spans kana width
        // and the longer stored text.
        QTest::newRow("full-width kana") << QStringList{"摘要", "=", "ヒリョウ"} << "AND"
                                         << "2024/1/15/0/0";
        // A value with a single quote finds the row whose description starts with it and makes the
        // search fail with no message.
        QTest::newRow("quote") << QStringList{"摘要", "=", "O'Neil"} << "AND"
                               << "2024/1/16/0/0";
        QTest::newRow("credit lines") << QStringList{"区分", "=", "2"} << "AND"
                                      << "2024/1/15/2/1";
        // The tax condition takes the shown name: 5% finds the line with tax code 4.
        QTest::newRow("tax name") << QStringList{"税率", "=", "5%"} << "AND"
                                  << "2024/1/16/1/1";
        // 20240316 and later leaves voucher 16 and unit 2's voucher; unit <> 2 then drops the
        // latter.
        QTest::newRow("date and unit")
            << QStringList{"取引日", ">=", "20240316", "会計単位", "<>", "2"} << "AND"
            << "2024/1/16/0/0;2024/1/16/1/1";
    }
    void conditions() {
        QFETCH(QStringList, rows);
        QFETCH(QString, joiner);
        QFETCH(QString, found);
        List t;
        t.open(0, 0, 0);
        // With year 0, row 0 comes preset with the voucher number column. All three rows are
        // cleared first, so only the rows of the data count.
        for (int r = 0; r < 3; ++r)
            setCondition(t.panel(), r, QString(), QStringLiteral("="), QString());
        // Each used row takes three entries of rows: column, operator and value.
        for (int r = 0; r * 3 < rows.size(); ++r)
            setCondition(t.panel(), r, rows[r * 3], rows[r * 3 + 1], rows[r * 3 + 2]);
        // The first joiner button sits between rows 0 and 1; one click switches it to OR.
        if (joiner == QLatin1String("OR")) QTest::mouseClick(t.panel()->joinerButton(0), Qt::LeftButton);
        // Focus is put in a condition field so that the last check can show F5 leaves it there.
        t.panel()->valueField(0)->setFocus();
        t.search();
        // An empty message list shows that every data row passed the checks and the query.
        QCOMPARE(t.prompter.texts(), QStringList());
        QCOMPARE(t.rows(), found);
        QCOMPARE(QApplication::focusWidget(),
                 static_cast<QWidget*>(t.panel()->valueField(0))); // F5 leaves the focus
    }

    // The grid rests during F5 and F10 without losing the focus to the condition panel.
    void searchAndExportLeaveTheFocusOnTheGrid() {
        List t;
        t.open(2024, 1, 15);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t.grid()));
        t.search();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t.grid()));
        // After F5 the current row is the first listed row, not the caller's voucher.
        QCOMPARE(currentKey(t.grid(), kKey), QStringLiteral("2024/1/1/0/0"));
        // F10 exports the list to a file, which the shell fixture records as opened. The test
        // deletes that file so it does not outlive the run.
        press(t.dialog.get(), Qt::Key_F10);
        QCOMPARE(t.shell.opened.size(), 1);
        QFile::remove(t.shell.opened.first());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t.grid()));
        // The grid's updates are switched off while F5 and F10 run; they must be back on
        // afterwards, or the grid would stop repainting.
        QVERIFY(t.grid()->updatesEnabled());
    }

    void failedChecksMarkEveryRowAndKeepTheList() {
        List t;
        t.open(2024, 2, 0);
        const QString before = t.rows();
        // "1a" in a numeric column fails the number check and marks row 0.
        setCondition(t.panel(), 0, QStringLiteral("取引NO"), QStringLiteral("="), QStringLiteral("1a"));
        // Row 1 names a column but has no value while row 2 below it is filled, so row 1 is marked
        // too. Row 2 itself passes.
        setCondition(t.panel(), 1, QStringLiteral("会計単位"), QStringLiteral("="), QString());
        setCondition(t.panel(), 2, QStringLiteral("取引NO"), QStringLiteral("="), QStringLiteral("1"));
        t.search();
        // Only the first failure's text is shown. Its condition number counts from 1, so row 0 is
        // condition 1.
        QCOMPARE(t.panel()->messageLine()->text(), QStringLiteral("条件１は数値で入力下さい"));
        QVERIFY(t.panel()->isMarked(0));
        QVERIFY(t.panel()->isMarked(1)); // "上から順番に入力下さい"
        QVERIFY(!t.panel()->isMarked(2));
        QCOMPARE(QApplication::focusWidget(),
                 static_cast<QWidget*>(t.panel()->valueField(1))); // the last marked
        // A failed check runs no query, so the list from opening stays.
        QCOMPARE(t.rows(), before);
    }

    void cellsShowNamesDatesAndAmounts() {
        List t;
        t.open(2024, 1, 15);
        const auto* g = t.grid();
        const int header = rowOf(g, QStringLiteral("2024/1/15/0/0"), kKey);
        const int debit = rowOf(g, QStringLiteral("2024/1/15/1/1"), kKey);
        const int credit = rowOf(g, QStringLiteral("2024/1/15/2/1"), kKey);
        // A header row has no side, so its side cell is empty.
        QCOMPARE(cellText(g, header, "区分"), QString());
        QCOMPARE(cellText(g, debit, "区分"), QStringLiteral("借方"));
        QCOMPARE(cellText(g, credit, "区分"), QStringLiteral("貸方"));
        QCOMPARE(cellText(g, debit, "取引日"), QStringLiteral("2024.03.15"));
        // Amounts are shown with thousands separators and are right-aligned.
        QCOMPARE(cellText(g, debit, "金額"), QStringLiteral("12,000"));
        QCOMPARE(cellText(g, header, "金額"), QString()); // 0 shows empty
        QCOMPARE(cellText(g, header, "行NO"), QString());
        // Tax code 1 shows as 10%; code 0 shows an empty cell.
        QCOMPARE(cellText(g, debit, "税率"), QStringLiteral("10%"));
        QCOMPARE(cellText(g, credit, "税率"), QString());
        QCOMPARE(cellText(g, debit, "年度"), QStringLiteral("2024"));
        QCOMPARE(cellRole(g, debit, "金額", Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
                 int(Qt::AlignRight));
        QCOMPARE(cellRole(g, debit, "区分", Qt::ForegroundRole).value<QColor>(), winColor(16711680));
        QCOMPARE(cellRole(g, credit, "区分", Qt::ForegroundRole).value<QColor>(), winColor(255));
        // Only debit and credit side cells get a text colour. A header's side cell and the amount
        // cells return no foreground value, so the grid's default applies.
        QVERIFY(!cellRole(g, header, "区分", Qt::ForegroundRole).isValid());
        QVERIFY(!cellRole(g, debit, "金額", Qt::ForegroundRole).isValid());
    }

    // A row's F1 opens the code search dialog on the row's column; a pick becomes the value, a cancel
    // keeps what was typed, and the row keeps its operator.
    void conditionF1PicksIntoTheRow() {
        List t;
        t.open(0, 0, 0);
        // The row's typed value 2 is where the unit search opens its current row, as the located
        // check shows.
        setCondition(t.panel(), 0, QStringLiteral("会計単位"), QStringLiteral(">="), QStringLiteral("2"));
        QString located;
        onModal([&located](QWidget* w) {
            auto* d = static_cast<zepu::screens::CodeSearchDialog*>(w);
            located = currentKey(d->grid(), {"AATAN"});
            // Picking unit 5 replaces the typed value.
            clickRow(d->grid(), rowOf(d->grid(), QStringLiteral("5"), {"AATAN"}));
        });
        QTest::mouseClick(t.panel()->f1Button(0), Qt::LeftButton);
        QCOMPARE(located, QStringLiteral("2"));
        QCOMPARE(t.panel()->valueField(0)->text(), QStringLiteral("5"));
        // The operator >= typed before F1 is kept.
        QCOMPARE(t.panel()->operatorButton(0)->text(), QStringLiteral(">="));
        QCOMPARE(t.dialog->focusWidget(), static_cast<QWidget*>(t.panel()->valueField(0)));

        onModal([](QWidget* w) { press(w, Qt::Key_F12); });
        // A value typed before a search that closes with F12 is kept as typed.
        retype(t.panel()->valueField(0), QStringLiteral("3"));
        QTest::mouseClick(t.panel()->f1Button(0), Qt::LeftButton);
        QCOMPARE(t.panel()->valueField(0)->text(), QStringLiteral("3"));
        t.search();
        // The search still keeps the row's >= operator.
        QCOMPARE(t.rows(), QString()); // units 3 and above have no vouchers
    }

    // What a search closed without a pick leaves: the typed value, "0" for an empty one.
    void conditionF1PutsTheFieldBack_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pick"); // unit clicked in the search, empty for F12
        QTest::addColumn<QString>("value");
        // An empty value, like letters typed into a numeric column, comes back as "0" when the
        // search closes without a pick.
        QTest::newRow("empty, closed") << ""
                                       << ""
                                       << "0";
        QTest::newRow("typed, closed") << "2"
                                       << ""
                                       << "2";
        QTest::newRow("letters, closed") << "x"
                                         << ""
                                         << "0";
        QTest::newRow("empty, picked") << ""
                                       << "5"
                                       << "5";
    }
    void conditionF1PutsTheFieldBack() {
        QFETCH(QString, typed);
        QFETCH(QString, pick);
        QFETCH(QString, value);
        List t;
        t.open(0, 0, 0);
        setCondition(t.panel(), 1, QStringLiteral("会計単位"), QStringLiteral("="), typed);
        onModal([pick](QWidget* w) {
            auto* d = static_cast<zepu::screens::CodeSearchDialog*>(w);
            if (pick.isEmpty())
                press(w, Qt::Key_F12);
            else
                clickRow(d->grid(), rowOf(d->grid(), pick, {"AATAN"}));
        });
        QTest::mouseClick(t.panel()->f1Button(1), Qt::LeftButton);
        QCOMPARE(t.panel()->valueField(1)->text(), value);
        QVERIFY(t.prompter.shown.isEmpty());
    }

    // A search opened from a condition starts from the list's preset year and unit, so the voucher
    // search finds the vouchers of the list's year.
    void conditionF1SearchesInTheListsYear_data() {
        QTest::addColumn<bool>("history");
        QTest::addColumn<QList<int>>("start"); // year, unit, voucher number the list opens on
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("column"); // set on the row with the value, or empty to keep the preset
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("typed"); // typed into the search
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown"); // the search's current row @ the rows its F5 lists
        const QStringList voucherNo15 = {"取引NO", "=", "15"};
        QTest::newRow("inquiry, voucher number") << false << QList<int>{2024, 1, 0} << 2 << ""
                                                 << "15" << voucherNo15 << "AKNEN,AKTAN,AKTNO"
                                                 << "2024/1/15@2024/1/15";
        QTest::newRow("history, voucher number") << true << QList<int>{2024, 1, 15} << 2 << ""
                                                 << "15" << voucherNo15 << "AKNEN,AKTAN,AKTNO"
                                                 << "2024/1/15@2024/1/15";
        // The list is preset to unit 2. The search opens on 2024/1/1, but its F5 for voucher
        // numbers from 1 lists only unit 2's voucher, so the search keeps the list's unit.
        QTest::newRow("inquiry, the list's unit")
            << false << QList<int>{2024, 2, 0} << 2 << ""
            << "" << QStringList{"取引NO", ">=", "1"} << "AKNEN,AKTAN,AKTNO"
            << "2024/1/1@2024/2/1";
        // With no preset, the search's current row is the first voucher, 2023/1/3, and its F5 for
        // voucher number 15 lists nothing.
        QTest::newRow("inquiry without a preset") << false << QList<int>{0, 0, 0} << 0 << "取引NO"
                                                  << "15" << voucherNo15 << "AKNEN,AKTAN,AKTNO"
                                                  << "2023/1/3@";
        // Row 1 holds the unit, so its F1 searches units; 支 matches the name of unit 2 only.
        QTest::newRow("inquiry, unit row") << false << QList<int>{2024, 1, 0} << 1 << ""
                                           << "2" << QStringList{"会計単位名", "=", "支"} << "AATAN"
                                           << "2@2";
    }
    void conditionF1SearchesInTheListsYear() {
        QFETCH(bool, history);
        QFETCH(QList<int>, start);
        QFETCH(int, row);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QStringList, typed);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        List t;
        // The third value is the voucher number; 0 leaves the number condition empty, as in the
        // inquiry cases.
        const VoucherKey key{start.at(0), start.at(1), start.at(2)};
        t.GridFixture::open(history ? zepu::journal::voucherHistoryList(key)
                                    : zepu::journal::voucherInquiryList(key));
        // An empty column keeps the preset column of the row and only replaces its value.
        if (column.isEmpty())
            retype(t.panel()->valueField(row), value);
        else
            setCondition(t.panel(), row, column, QStringLiteral("="), value);
        QCOMPARE(searchFromCondition(t.panel(), row, typed, keys.split(QLatin1Char(','))), shown);
        QVERIFY(t.prompter.shown.isEmpty());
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
            // The first voucher number in the search's listed order, to be compared with what the
            // click brings back.
            first = listedKeys(d->grid(), {"AKTNO"}).section(QLatin1Char(';'), 0, 0);
            // Row 0 of the search is the first listed voucher, so the click picks the voucher
            // number read above.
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
        // Row 0 holds the account the sub-account search takes its account from.
        setCondition(t.panel(), 0, QStringLiteral("科目"), QStringLiteral("="), QStringLiteral("1030"));
        setCondition(t.panel(), 1, QStringLiteral("補助"), QStringLiteral("="), QStringLiteral("1"));
        QString shown;
        onModal([&shown](QWidget* w) {
            auto* d = static_cast<zepu::screens::CodeSearchDialog*>(w);
            // The search lists account 1030 with its sub-accounts 0, 1 and 2, and opens on the
            // typed sub-account 1.
            shown = listedKeys(d->grid(), {"ABKMC", "ABHKC"}) + QLatin1Char('@') +
                    currentKey(d->grid(), {"ABKMC", "ABHKC"});
            // Row 2 of the search is 1030/2, so the value becomes 2.
            clickRow(d->grid(), 2);
        });
        QTest::mouseClick(t.panel()->f1Button(1), Qt::LeftButton);
        QCOMPARE(shown, QStringLiteral("1030/0;1030/1;1030/2@1030/1"));
        QCOMPARE(t.panel()->valueField(1)->text(), QStringLiteral("2"));
        QCOMPARE(t.panel()->valueField(0)->text(), QStringLiteral("1030"));
        t.search();
        // Account 1030 with sub-account 2 is only on voucher 2024/1/1's debit line.
        QCOMPARE(t.rows(), QStringLiteral("2024/1/1/1/1"));
    }

    void conditionF1WithoutASearch_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("message");
        // Year and description have no search, and neither has a row without a column. The message
        // number differs by row: 9061 for row 0 up to 9063 for row 2.
        QTest::newRow("year") << 0 << "年度"
                              << "[9061]この条件項目では検索がありません";
        QTest::newRow("no column") << 1 << ""
                                   << "[9062]この条件項目では検索がありません";
        QTest::newRow("description") << 2 << "摘要"
                                     << "[9063]この条件項目では検索がありません";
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
        // A refused F1 leaves the typed value as it was.
        QCOMPARE(t.panel()->valueField(row)->text(), QStringLiteral("7"));
    }

    void queryFailureShowsItsMessages() {
        List t;
        t.open(2024, 1, 15);
        // Dropping AZEIA makes the list's query fail on the next search.
        t.root.exec(QStringLiteral("DROP TABLE AZEIA;"));
        t.search();
        // The first two messages are compared in order; a third one is also shown, as the count
        // below shows.
        QCOMPARE(t.prompter.texts().mid(0, 2),
                 (QStringList{"[1010]会計データを表示時にエラーが発生しました",
                              "[1000]ファイルからの表示時にエラーが発生しました"}));
        QCOMPARE(t.prompter.shown.size(), 3);
        // The message line keeps the text set when the query started.
        QCOMPARE(t.panel()->messageLine()->text(), QStringLiteral("ただいまデータ抽出中です"));
        QVERIFY(t.dialog->isVisible());
        // The dialog stays open with its grid usable after the failure.
        QVERIFY(t.grid()->isEnabled());
    }
};

ZEPU_TEST_CLASS(VoucherInquiryListTest)
#include "VoucherInquiryListTest.moc"
