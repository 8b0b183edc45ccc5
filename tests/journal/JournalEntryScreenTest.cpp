/*
 * Drives the journal entry screen with Qt Test against a seeded database and checks what it shows,
 * what it asks and what it stores. Each test builds a Fixture, which opens the screen over the
 * rows of book() plus the test's own SQL and offers helpers for the key, header and line fields.
 * The tests then press function keys and compare the step, the message line, the prompter's boxes,
 * the grid, the work lines and the rows read back through root: voucher rows from AKAIA, history
 * rows from CKAIA and control rows from ACN1A. Lists and searches are modal, so each is answered
 * beforehand with onModal, registered before the key that opens it. Data-driven cases pair a _data
 * slot with a body that fetches its columns.
 */
#include "journal/JournalEntryScreen.h"
#include "data/DataModule.h"
#include "screens/GridSnapshot.h"
#include "screens/GridView.h"
#include "support/GridProbe.h"
#include "support/HeldWriteLock.h"
#include "support/OtherProgram.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace zepu::test;
using zepu::journal::JournalEntryScreen;
using zepu::platform::Answer;
using zepu::screens::Step;

// Before the tests use it in their data tables.
Q_DECLARE_METATYPE(Step)

namespace {

using Rows = QList<QVariantList>;

// Journal dictionary entry `entry`-1 of unit 1 headed `heading`: 肥料費 (tax 1) on the debit side and
// 現金 on the credit side, each line 1 described `text`, their amounts from the header.
QList<DictionaryRow> fertiliserEntry(int entry, const QString& heading, const QString& text = {}) {
    // Builds one line row of the entry. Each line shares unit 1, sub-entry 1, line number 1 and
    // the caller's text, so the two lines differ only in side, account, name and tax.
    const auto line = [&](int side, int account, const QString& name, int tax) {
        return DictionaryRow{.unit = 1,
                             .entry = entry,
                             .subEntry = 1,
                             .side = side,
                             .line = 1,
                             .account = account,
                             .accountName = name,
                             .tax = tax,
                             .text = text};
    };
    // The first row has no side or account, so it stands as the entry's header with `heading` as
    // its text. dictionarySharesByRate relies on this order: first() is the header, at(1) the
    // debit and last() the credit.
    return {{.unit = 1, .entry = entry, .subEntry = 1, .text = heading},
            line(Debit, 5040, QStringLiteral("肥料費"), 1),
            line(Credit, 1010, QStringLiteral("現金"), 0)};
}

// Units 1 and 2, the processing year 2024, a journal dictionary entry (unit 1, 10-1 "肥料購入":
// 肥料費 on the debit side, 現金 on the credit side, amounts from the header), a description, and
// voucher 2024-1-7 (肥料費 3,000 and 2,000 against 現金 5,000).
TableRows book() {
    // Both names are reused in the voucher lines so they carry the same account names as the
    // dictionary entry.
    const QString fertiliser = QStringLiteral("肥料費"), cash = QStringLiteral("現金");
    // The rows are joined as SQL text. The ACN1A update sets the year that keyChecks compares
    // against, so 2025 is refused there. The voucher balances at 3,000 + 2,000 debit against 5,000
    // credit, the state every modify test starts from; the modify tests read its date back as
    // 20240401.
    return unitRows({{1, "本店"}, {2, "支店"}}) + "UPDATE ACN1A SET AGTNO=2024 WHERE AGTYP=1;" +
           dictionaryRows(fertiliserEntry(10, QStringLiteral("肥料購入"), QStringLiteral("肥料"))) +
           descriptionRows({{1, 5, "肥料代", 0}}) +
           voucherRows({.voucher = 7,
                        .text = QStringLiteral("手入力"),
                        .entered = 20240101,
                        .changed = 20240101,
                        .lines = {{.side = Debit,
                                   .account = 5040,
                                   .accountName = fertiliser,
                                   .amount = 3000,
                                   .tax = 1,
                                   .recorded = 3000},
                                  {.side = Debit,
                                   .account = 5020,
                                   .accountName = QStringLiteral("種苗費"),
                                   .amount = 2000,
                                   .tax = 1,
                                   .recorded = 2000},
                                  {.side = Credit,
                                   .account = 1010,
                                   .accountName = cash,
                                   .amount = 5000,
                                   .recorded = 5000}}});
}

// Vouchers 6 and 8 beside voucher 7 and voucher 5 of the year before, with voucher 7 their lines
// described "標的", and the history rows of 7.
TableRows neighbours() {
    // Collects the voucher rows of the three neighbours before voucher 7's description and history
    // rows are added.
    TableRows rows;
    // Each neighbour books 100 times its number on both sides: 2023's voucher 5 books 500, 6 books
    // 600 and 8 books 800. Its date is year * 10000 + 401, so 2023 gives 20230401.
    // failedCopyChangesNothing expects exactly 500 on both lines after copying 2023's voucher 5.
    for (const auto& [year, number] : {std::pair{2023, 5}, {2024, 6}, {2024, 8}})
        rows += voucherRows({.year = year,
                             .voucher = number,
                             .date = year * 10000 + 401,
                             .text = QStringLiteral("他の伝票"),
                             .entered = 20240101,
                             .changed = 20240101,
                             .lines = {{.side = Debit,
                                        .account = 5040,
                                        .accountName = QStringLiteral("肥料費"),
                                        .amount = 100 * number,
                                        .tax = 1,
                                        .text = QStringLiteral("標的"),
                                        .recorded = 100 * number},
                                       {.side = Credit,
                                        .account = 1010,
                                        .accountName = QStringLiteral("現金"),
                                        .amount = 100 * number,
                                        .text = QStringLiteral("標的"),
                                        .recorded = 100 * number}}});
    // Voucher 7's lines also get 標的, so one refuseWorkLine trigger stops whichever voucher is
    // loaded. The INSERT … SELECT copies voucher 7's current rows into CKAIA, with four more
    // column values, so the history list has rows to pick.
    return rows + "UPDATE AKAIA SET AKTKY='標的' WHERE AKTNO=7 AND AKRKB<>0;"
                  "INSERT INTO CKAIA SELECT *,10,'FARM1',20240101,101010 FROM AKAIA WHERE AKTNO=7;";
}

// Clicks the row of the list or search that opens next, or leaves it with F12 when it has none.
void pickRow(int row) {
    // The handler runs when the next modal opens, so pickRow must be called before the key that
    // opens that dialog.
    onModal([row](QWidget* w) {
        auto* grid = w->findChild<zepu::screens::GridView*>();
        // A missing grid or an out-of-range row closes the dialog with F12, so the dialog is
        // closed in every case. For example, pickRow(0) on an empty list presses F12.
        if (!grid || row < 0 || row >= grid->proxy()->rowCount()) return QTest::keyClick(w, Qt::Key_F12);
        clickRow(grid, row);
    });
}

// Test harness for JournalEntryScreen. Its helpers type or confirm fields by object name and read
// back what the screen and the database hold.
struct Fixture : ScreenFixture<JournalEntryScreen> {
    // The screen opens through JournalEntryScreen::open with no parent, after the seeded rows are
    // in place. The settings text gives station ID FARM1, the same ID that neighbours writes into
    // its history rows.
    explicit Fixture(const TableRows& more = {})
        : ScreenFixture(
              book() + more, [] { return JournalEntryScreen::open(nullptr); }, "[WSID]\r\nID=FARM1\r\n") {}

    // Fills a field by name. Unlike enter, it does not confirm the field; header() and line() use
    // it for every field except the one whose Enter runs the step.
    void type(const char* name, const QString& text) { retype(edit(QLatin1String(name)), text); }
    // Re-exposes ScreenFixture::key with NoModifier as the default, so most calls pass only the
    // key.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { ScreenFixture::key(k, m); }
    // Enters the year, then the unit, then the voucher number only when it is nonzero. In mode 1
    // the number field is read-only and filled from the counter, so callers pass no number there,
    // as with openKey(2024, 1).
    void openKey(int year, int unit, int number = 0) {
        enter("fmiAKNENe", QString::number(year));
        enter("fmiAKTANe", QString::number(unit));
        if (number) enter("fmiAKTNOe", QString::number(number));
    }
    // The header fields, confirmed with Enter on the header amount.
    void header(const QString& date, const QString& code = {}, const QString& sub = {},
                const QString& amount = {}) {
        // Date, dictionary code and sub-code are typed without confirming. Only the Enter on the
        // header amount runs the header step, and an empty amount still confirms it.
        type("fmiAKYMDe", date);
        type("fmiAKSWCe", code);
        type("fmiAKSHCe", sub);
        enter("fmiAKKIN0e", amount);
    }
    // A line typed field by field and confirmed with Enter on the rate.
    void line(int side, int line, const QString& account, const QString& amount, const QString& tax = {},
              const QString& description = {}, const QString& rate = {}) {
        // Side and line are confirmed one at a time because together they form the line key. The
        // other fields are only typed, and the rate's Enter confirms the line. For example,
        // line(1, 2, "5020", "999", "2", {}, "50") books 499.
        enter("fmiAKRKBe", QString::number(side));
        enter("fmiAKGYOe", QString::number(line));
        type("fmiAKKMCe", account);
        type("fmiAKKINe", amount);
        type("fmiAKZRCe", tax);
        type("fmiAKTKYe", description);
        enter("fmiAKRT1e", rate);
    }
    // The work lines are the program's own copy, so the trigger that refuses a line with this
    // description goes on the program's connection.
    static void refuseWorkLine(const QString& description) {
        // In SQLite a TEMP trigger exists only on the connection that created it, so it is made
        // through DataModule's connection. RAISE(ABORT) fails the insert of any work line whose
        // WATKY equals the description. The description is pasted into the SQL text, so it must
        // contain no single quote.
        zepu::data::DataModule::instance().exec(
            QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON WAI1010A WHEN NEW.WATKY='%1' "
                           "BEGIN SELECT RAISE(ABORT,'refused'); END")
                .arg(description));
    }
    // The screen's message line, where field checks and refusals report.
    QString message() const { return screen->messageLine(); }
    // What the header fields show, in tab order.
    QStringList headerFields() const {
        QStringList texts;
        // Date, dictionary code, sub-code, entry name, quantity and header amount.
        // failedCopyChangesNothing compares this list before and after F14.
        for (const char* name :
             {"fmiAKYMDe", "fmiAKSWCe", "fmiAKSHCe", "fmoAKTKY0e", "fmiAKSUR0e", "fmiAKKIN0e"})
            texts << edit(QLatin1String(name))->text();
        return texts;
    }
    // Side, line, account, booked amount and deletion mark of every work line.
    QStringList workLines() const {
        QStringList out;
        // Reads the screen's work lines rather than the grid. This lets a test tell a grid emptied
        // on screen apart from work lines still waiting for F2. The recorded amount is printed in
        // whole yen.
        for (const zepu::journal::WorkLine& w : screen->lines().all())
            out << QStringLiteral("%1/%2/%3/%4/%5")
                       .arg(w.side)
                       .arg(w.line)
                       .arg(w.account)
                       .arg(w.recorded.yen())
                       .arg(w.deletionMark);
        return out;
    }
    QString gridLines() const {
        // Side, line, account name and amount of each grid row, joined with '/' within a row and
        // ';' between rows, as in "1/1/肥料費/10000;2/1/現金/10499".
        return listedKeys(screen->lineGrid(), {"WARKB", "WAGYO", "WAOKMC", "WAKIN"});
    }
    Rows stored(int number) const {
        return root.rows(
            QStringLiteral("SELECT AKRKB,AKGYO,AKYMD,AKKMC,AKKIN,AKZRC,AKTKY FROM AKAIA WHERE AKTNO=%1 "
                           "ORDER BY AKRKB,AKGYO")
                .arg(number));
    }
    Rows history(int number) const {
        // Ordered by rowid so the rows come in the order they were written. The modify test relies
        // on this to check the history row pairs in sequence.
        return root.rows(
            QStringLiteral("SELECT CKLGKB,CKRKB,CKGYO FROM CKAIA WHERE CKTNO=%1 ORDER BY rowid").arg(number));
    }
};

} // namespace

// Each private slot is one test case. A slot ending in _data feeds rows to the slot of the same
// name without the suffix, as Qt Test does.
class JournalEntryScreenTest : public QObject {
    Q_OBJECT
private slots:
    void opensInModifyOnTheYear() {
        Fixture t;
        QCOMPARE(t.screen->objectName(), QStringLiteral("AI1010FRM"));
        QCOMPARE(t.screen->windowTitle(), QStringLiteral("仕訳入力"));
        // Mode 2 is the mode at opening, so tests that press neither F4 nor F6 work on stored
        // vouchers.
        QCOMPARE(t.screen->mode(), 2);
        QCOMPARE(t.screen->findChild<QPushButton*>("btnMOD")->text(), QStringLiteral("修　正"));
        QCOMPARE(t.screen->step(), Step::DSP1);
        QCOMPARE(t.focusName(), QStringLiteral("fmiAKNENe"));
        // Seven columns is the count with the tax column shown. taxSettingTwoHidesTheTaxCode
        // expects six without it.
        QCOMPARE(t.screen->lineGrid()->model()->columnCount(), 7);
        QCOMPARE(t.screen->findChild<QLabel*>("Label338")->text(), QStringLiteral("税"));
        // QVERIFY2 reports a missing panel by its name.
        for (const char* panel :
             {"PNL010", "PNL020", "PNL030", "PNL031", "PNL032", "PNL033", "PNL040", "PNL090"})
            QVERIFY2(t.screen->findChild<QWidget*>(panel), panel);
    }

    void taxSettingTwoHidesTheTaxCode() {
        // The extra SQL sets AGZFG on the AGTYP=3 control row before the screen opens, so the
        // setting is already in place when the screen is built.
        Fixture t("UPDATE ACN1A SET AGZFG=2 WHERE AGTYP=3;");
        QCOMPARE(t.screen->lineGrid()->model()->columnCount(), 6);
        QCOMPARE(t.screen->lineGrid()->columnWidth(4), 280);
        QCOMPARE(t.screen->findChild<QLabel*>("Label338")->text(), QString());
        // A zero-width field with NoFocus cannot be reached by tab or click, so the tax code is
        // skipped on every line.
        QCOMPARE(t.edit("fmiAKZRCe")->width(), 0);
        QCOMPARE(t.edit("fmiAKZRCe")->focusPolicy(), Qt::NoFocus);
    }

    // Mode 1 from the keyboard: the number comes from the counter, lines are confirmed one by one,
    // F2 stores the voucher, and the screen is at once ready for the next with year, unit and date.
    void newVoucherTypedLineByLine() {
        // The counter row is seeded at 41. The first number shown is 42; after the save the
        // counter reads 42 and the screen offers 43.
        Fixture t(counterRow(2024, 1, 41));
        // F4 switches to mode 1, new vouchers.
        t.key(Qt::Key_F4);
        t.openKey(2024, 1);
        QCOMPARE(t.edit("fmiAKTNOe")->text(), QStringLiteral("42"));
        QVERIFY(t.edit("fmiAKTNOe")->isReadOnly());
        QCOMPARE(t.focusName(), QStringLiteral("fmiAKYMDe"));
        // With only a date, the header has no dictionary entry. Confirming it reaches the line key
        // step, DSP3, with an empty grid.
        t.header("20240506");
        QCOMPARE(t.screen->step(), Step::DSP3);
        t.line(1, 1, "5040", "10000", "1", "肥料購入");
        QCOMPARE(t.screen->step(), Step::DSP3);
        // Rate 50 on 999 books 499: 999 × 50 % = 499.5, truncated to 499. The credit of 10,499 =
        // 10,000 + 499 then balances.
        t.line(1, 2, "5020", "999", "2", QString(), "50");
        t.line(2, 1, "1010", "10499");
        QCOMPARE(t.gridLines(), QStringLiteral("1/1/肥料費/10000;1/2/種苗費/499;2/1/現金/10499"));
        // F2 asks one save box, after the three line boxes, as the prompter check below expects.
        t.key(Qt::Key_F2);

        QCOMPARE(t.stored(42), (Rows{{0, 0, 20240506, 0, 0, 0, ""},
                                     {1, 1, 20240506, 5040, 10000, 1, "肥料購入"},
                                     {1, 2, 20240506, 5020, 499, 2, ""},
                                     {2, 1, 20240506, 1010, 10499, 0, ""}}));
        // Each of the four rows, header included, leaves one history row whose first column is 10.
        QCOMPARE(t.history(42), (Rows{{10, 0, 0}, {10, 1, 1}, {10, 1, 2}, {10, 2, 1}}));
        // The counter row, AGTYP=2 in ACN1A, now holds the number just used.
        QCOMPARE(t.root.value("SELECT AGTNO FROM ACN1A WHERE AGTYP=2").toInt(), 42);
        QCOMPARE(t.prompter.texts(),
                 (QStringList{"明細行を更新してもよいですか？", "明細行を更新してもよいですか？",
                              "明細行を更新してもよいですか？", "更新してもよいですか？"}));
        // Ready for the next voucher.
        QCOMPARE(t.screen->step(), Step::DSP2);
        // Only the number moves on. Year, unit and date are kept, so the next voucher starts at
        // its dictionary code.
        QCOMPARE(t.edit("fmiAKTNOe")->text(), QStringLiteral("43"));
        QCOMPARE(t.edit("fmiAKYMDe")->text(), QStringLiteral("20240506"));
        QCOMPARE(t.edit("fmiAKTANe")->text(), QStringLiteral("1"));
        QCOMPARE(t.focusName(), QStringLiteral("fmiAKSWCe"));
        QCOMPARE(t.message(), QStringLiteral("ファイルの更新が終了しました"));
        QCOMPARE(t.gridLines(), QString());
    }

    void newVoucherFromTheDictionary() {
        Fixture t;
        t.key(Qt::Key_F4);
        t.openKey(2024, 1);
        t.type("fmiAKYMDe", "20240507");
        t.type("fmiAKSWCe", "10");
        t.type("fmiAKSHCe", "1");
        // Typing into the quantity field takes focus off the sub-code; that is what fills in the
        // entry name.
        t.type("fmiAKSUR0e", QString()); // leaving the sub-code shows the entry's name
        QCOMPARE(t.edit("fmoAKTKY0e")->text(), QStringLiteral("肥料購入"));
        // A header amount of 8,000 expands entry 10-1 into two lines of 8,000 each. Both carry the
        // description 肥料 that book() gave the entry.
        t.enter("fmiAKKIN0e", "8000");
        QCOMPARE(t.gridLines(), QStringLiteral("1/1/肥料費/8000;2/1/現金/8000"));
        t.key(Qt::Key_F2);
        // The header row holds the dictionary code 10 in AKKMC and the header amount 8,000 in
        // AKKIN. The lines take the entry's description.
        QCOMPARE(t.stored(1), (Rows{{0, 0, 20240507, 10, 8000, 0, "肥料購入"},
                                    {1, 1, 20240507, 5040, 8000, 1, "肥料"},
                                    {2, 1, 20240507, 1010, 8000, 0, "肥料"}}));
    }

    // An entry whose debit lines share the header amount by 計上率: at 95 % and 5 % the truncated
    // shares leave a yen that goes on the 95 % line, which keeps it when the line is confirmed again
    // unchanged, so F2 saves the voucher balanced; a side of 60 % alone shares no whole amount, and F2
    // refuses it naming both totals.
    void dictionarySharesByRate_data() {
        // Each row gives the debit rates, the header amount typed, the grid expected after
        // expansion, and the refusal on F2 (empty when the voucher saves).
        QTest::addColumn<QList<int>>("rates");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("refusal");
        // 1,234,567 × 95 % = 1,172,838.65 and × 5 % = 61,728.35. Truncated, they sum to 1,234,566;
        // the leftover yen goes on the 95 % line, so 1,172,839 + 61,728 = 1,234,567 matches the
        // credit.
        QTest::newRow("95 and 5") << QList<int>{95, 5} << "1234567"
                                  << "1/1/肥料費/1172839;1/2/種苗費/61728;2/1/現金/1234567" << QString();
        // 1,001 × 60 % = 600.6, truncated to 600. No other debit line takes the rest, so a debit
        // of 600 faces a credit of 1,001.
        QTest::newRow("60 alone") << QList<int>{60} << "1001"
                                  << "1/1/肥料費/600;2/1/現金/1001"
                                  << "借方と貸方の合計金額が合いません（借方 600 円、貸方 1,001 円）";
    }
    void dictionarySharesByRate() {
        QFETCH(QList<int>, rates);
        QFETCH(QString, amount);
        QFETCH(QString, grid);
        QFETCH(QString, refusal);
        // Keeps only the header and credit rows of the two-line entry; the debits are rebuilt
        // below, one per rate.
        const QList<DictionaryRow> cash = fertiliserEntry(20, QStringLiteral("按分"));
        QList<DictionaryRow> entry{cash.first(), cash.last()};
        const QList<std::pair<int, QString>> debits{{5040, QStringLiteral("肥料費")},
                                                    {5020, QStringLiteral("種苗費")}};
        for (qsizetype i = 0; i < rates.size(); ++i) {
            // Each debit copies the entry's debit row, keeping its unit, entry, side and tax, then
            // takes its own line number, account and rate. `rates` may hold at most two values,
            // one for each account in `debits`.
            DictionaryRow debit = cash.at(1);
            debit.line = int(i) + 1;
            debit.account = debits.at(i).first;
            debit.accountName = debits.at(i).second;
            debit.rate = rates.at(i);
            entry << debit;
        }
        // The entry's rows are added after book(), so entry 20-1 sits beside 10-1.
        Fixture t(dictionaryRows(entry));
        t.key(Qt::Key_F4);
        t.openKey(2024, 1);
        t.header("20240508", "20", "1", amount);
        QCOMPARE(t.gridLines(), grid);
        // The first share confirmed again as it stands keeps what it books.
        t.enter("fmiAKRKBe", "1");
        t.enter("fmiAKGYOe", "1");
        QCOMPARE(t.edit("fmiAKKINe")->text().trimmed(), amount);
        t.enter("fmiAKRT1e", QString::number(rates.first()));
        QCOMPARE(t.gridLines(), grid);
        t.key(Qt::Key_F2);
        // A refused save writes no row and stays at the line key step.
        if (!refusal.isEmpty()) {
            QCOMPARE(t.message(), refusal);
            QCOMPARE(t.screen->step(), Step::DSP3);
            QCOMPARE(t.stored(1), Rows{});
            return;
        }
        QCOMPARE(t.stored(1), (Rows{{0, 0, 20240508, 20, 1234567, 0, "按分"},
                                    {1, 1, 20240508, 5040, 1172839, 1, ""},
                                    {1, 2, 20240508, 5020, 61728, 1, ""},
                                    {2, 1, 20240508, 1010, 1234567, 0, ""}}));
        // Each share line stores its rate in AKRT1 and the whole header amount 1,234,567 in AKRMK.
        QCOMPARE(t.root.rows("SELECT AKRT1,AKRMK FROM AKAIA WHERE AKTNO=1 AND AKRKB=1 ORDER BY AKGYO"),
                 (Rows{{95, 1234567}, {5, 1234567}}));
    }

    // A dictionary line of its own amount takes the header amount as its recording base; the header
    // amount typed over its own amount is what it books, and the voucher is stored so.
    void amountTypedOverAFixedLineIsBooked() {
        QList<DictionaryRow> entry = fertiliserEntry(20, QStringLiteral("固定"));
        // entry[1] is the debit row. Its own amount of 500 fixes that line at 500 while the credit
        // follows the header, so the expansion stays unbalanced until the debit is retyped.
        entry[1].amount = 500;
        Fixture t(dictionaryRows(entry));
        t.key(Qt::Key_F4);
        t.openKey(2024, 1);
        t.header("20240508", "20", "1", "10000");
        QCOMPARE(t.gridLines(), QStringLiteral("1/1/肥料費/500;2/1/現金/10000"));
        // Typing 10,000 at rate 0 books the full 10,000, and both sides then show 10,000.
        t.line(1, 1, "5040", "10000", "1", QString(), "0");
        QCOMPARE(t.gridLines(), QStringLiteral("1/1/肥料費/10000;2/1/現金/10000"));
        t.key(Qt::Key_F2);
        QCOMPARE(t.stored(1), (Rows{{0, 0, 20240508, 20, 10000, 0, "固定"},
                                    {1, 1, 20240508, 5040, 10000, 1, ""},
                                    {2, 1, 20240508, 1010, 10000, 0, ""}}));
    }

    // Line (1,1) changed, (1,2) removed by leaving its account empty, (2,2) added.
    void modifyChangesRemovesAndAdds() {
        Fixture t;
        t.openKey(2024, 1, 7);
        QCOMPARE(t.screen->step(), Step::DSP2);
        QCOMPARE(t.edit("fmoAKTKY0e")->text(), QStringLiteral("手入力"));
        // Confirming the empty header amount leaves the stored lines as they are and moves to the
        // line key step.
        t.enter("fmiAKKIN0e", QString());
        QCOMPARE(t.gridLines(), QStringLiteral("1/1/肥料費/3000;1/2/種苗費/2000;2/1/現金/5000"));

        t.enter("fmiAKRKBe", "1");
        t.enter("fmiAKGYOe", "1");
        QCOMPARE(t.edit("fmiAKKMCe")->text().trimmed(), QStringLiteral("5040"));
        // Opening an existing line fills its fields and puts the delete hint on the message line.
        QCOMPARE(t.message(), QStringLiteral("この行を削除するには科目コードを消してください"));
        t.type("fmiAKKINe", "4000");
        // The rate is left empty, and the typed 4,000 is booked unchanged.
        t.enter("fmiAKRT1e", QString());

        t.enter("fmiAKRKBe", "1");
        t.enter("fmiAKGYOe", "2");
        t.type("fmiAKKMCe", QString());
        t.key(Qt::Key_Tab); // leaving an empty account asks to delete the line
        QCOMPARE(t.prompter.texts().last(), QStringLiteral("明細行を削除してもよいですか？"));
        QCOMPARE(t.screen->step(), Step::DSP3);
        t.line(2, 2, "1030", "-1000");
        QCOMPARE(t.gridLines(), QStringLiteral("1/1/肥料費/4000;2/1/現金/5000;2/2/普通預金/-1000"));
        t.key(Qt::Key_F2);

        QCOMPARE(t.stored(7), (Rows{{0, 0, 20240401, 0, 0, 0, "手入力"},
                                    {1, 1, 20240401, 5040, 4000, 1, ""},
                                    {2, 1, 20240401, 1010, 5000, 0, ""},
                                    {2, 2, 20240401, 1030, -1000, 0, ""}}));
        QCOMPARE(t.history(7), (Rows{{21, 0, 0},
                                     {22, 0, 0},
                                     {21, 1, 1},
                                     {22, 1, 1},
                                     {30, 1, 2},
                                     {21, 2, 1},
                                     {22, 2, 1},
                                     {10, 2, 2}}));
        // A mode-2 save returns to the key step with the number cleared.
        QCOMPARE(t.screen->step(), Step::DSP1);
        QVERIFY(t.edit("fmiAKTNOe")->text().isEmpty());
    }

    void unbalancedLinesAreNotSaved() {
        Fixture t;
        t.openKey(2024, 1, 7);
        t.enter("fmiAKKIN0e", QString());
        t.line(1, 3, "5040", "1", "1");
        t.key(Qt::Key_F2);
        // The refusal names both totals with thousands separators.
        QCOMPARE(t.message(),
                 QStringLiteral("借方と貸方の合計金額が合いません（借方 5,001 円、貸方 5,000 円）"));
        QCOMPARE(t.screen->step(), Step::DSP3);
        // Not even a history row is written when the totals differ.
        QCOMPARE(t.history(7), Rows{});
    }

    // A voucher is deleted whether its lines balance or not; the counter stays.
    void deleteInModeThree() {
        // The credit line becomes 1, so voucher 7 no longer balances; the delete must go ahead
        // regardless.
        Fixture t("UPDATE AKAIA SET AKKIN=1 WHERE AKRKB=2;");
        // F6 switches to mode 3.
        t.key(Qt::Key_F6);
        t.openKey(2024, 1, 7);
        // In mode 3, entering the number alone brings up the save box; no line step comes between.
        QCOMPARE(t.prompter.texts(), QStringList{"更新してもよいですか？"});
        QCOMPARE(t.stored(7), Rows{});
        // Each of the four rows, header included, leaves one history row with 30.
        QCOMPARE(t.history(7), (Rows{{30, 0, 0}, {30, 1, 1}, {30, 1, 2}, {30, 2, 1}}));
        QCOMPARE(t.screen->step(), Step::DSP1);
    }

    // A save that fails is shown as failed and rolled back; no later step reports it as done.
    void failedSaveIsNotReportedAsDone_data() {
        // Each row gives the mode, a trigger that fails one write the save needs, and the key
        // pressed once the failure has been shown.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<int>("after"); // the key pressed once the failure was shown
        const auto refuse = [](const char* write) {
            // The trigger is made through root in the database file, not as TEMP, so the program's
            // connection meets it too. Its text is what the test looks for in the box.
            return QStringLiteral("CREATE TRIGGER T BEFORE %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                .arg(QLatin1String(write));
        };
        // Mode 1 fails writing voucher rows. Mode 2 fails either the history insert or the voucher
        // update. Mode 3 fails the delete.
        QTest::newRow("new, F12") << 1 << refuse("INSERT ON AKAIA") << int(Qt::Key_F12);
        QTest::newRow("modify, F12") << 2 << refuse("INSERT ON CKAIA") << int(Qt::Key_F12);
        QTest::newRow("modify, mode change") << 2 << refuse("UPDATE ON AKAIA") << int(Qt::Key_F7);
        QTest::newRow("delete, mode change") << 3 << refuse("DELETE ON AKAIA") << int(Qt::Key_F5);
    }
    void failedSaveIsNotReportedAsDone() {
        QFETCH(int, mode);
        QFETCH(QString, trigger);
        QFETCH(int, after);
        // An extra ACN1A row is seeded. ACN1A is one of the three tables in the snapshot, so any
        // control row a failed save left changed would show.
        Fixture t("INSERT INTO ACN1A VALUES (2,2024,1,'A',7,'','','','','','','','','',0,0,0);");
        t.root.exec(trigger);
        // Reads all three tables in rowid order, so the two snapshots differ if any row was added,
        // changed or removed.
        const auto tables = [&t] {
            Rows all;
            for (const char* table : {"AKAIA", "CKAIA", "ACN1A"})
                all +=
                    t.root.rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)));
            return all;
        };
        const Rows before = tables();
        // Switches the screen to the row's mode through the fixture.
        t.mode(mode);
        if (mode == 1) {
            t.openKey(2024, 1);
            t.header("20240506");
            t.line(1, 1, "5040", "100", "1");
            t.line(2, 1, "1010", "100");
            t.key(Qt::Key_F2);
        } else if (mode == 2) {
            t.openKey(2024, 1, 7);
            // F2 with nothing changed still saves voucher 7 in mode 2, which reaches the refused
            // write.
            t.key(Qt::Key_F2);
        } else {
            t.openKey(2024, 1, 7); // the delete asks at once
        }
        // The last box must carry the trigger's text, showing the failure rather than hiding it.
        // Every box is printed if the check fails.
        QVERIFY2(t.prompter.texts().last().contains(QStringLiteral("disk full")),
                 qPrintable(t.prompter.texts().join('|')));
        // Equal snapshots mean the writes made before the failure were rolled back.
        QCOMPARE(tables(), before);
        // Pressing F12 or a mode key after the failure must not bring up the save-ended message,
        // and the tables must stay as they were.
        t.key(static_cast<Qt::Key>(after));
        QVERIFY2(t.message() != QStringLiteral("ファイルの更新が終了しました"), qPrintable(t.message()));
        QCOMPARE(tables(), before);
    }

    // Where F12, F13 and F2 lead from each waiting step.
    void keysFromEachStep_data() {
        QTest::addColumn<int>("mode");
        // Each row gives the mode, how far the test gets before the key, the key, and the step it
        // expects to land on.
        QTest::addColumn<int>("reach"); // 1 key (after a failed key check), 2 header, 3 line key, 4 line
        QTest::addColumn<int>("key");
        QTest::addColumn<Step>("step");
        QTest::newRow("mode 2 header F12 clears") << 2 << 2 << int(Qt::Key_F12) << Step::DSP1;
        // From the header, F12 clears to the key step in mode 2 but runs the header check in mode
        // 1, which passes and lands on DSP3.
        QTest::newRow("mode 1 header F12 checks") << 1 << 2 << int(Qt::Key_F12) << Step::DSP3;
        QTest::newRow("line key F12 back to header") << 2 << 3 << int(Qt::Key_F12) << Step::DSP2;
        QTest::newRow("line F12 back to line key") << 2 << 4 << int(Qt::Key_F12) << Step::DSP3;
        QTest::newRow("header F2 saves") << 2 << 2 << int(Qt::Key_F2) << Step::DSP1;
        QTest::newRow("line F2 saves") << 2 << 4 << int(Qt::Key_F2) << Step::DSP1;
        QTest::newRow("mode 1 key F12 waits") << 1 << 1 << int(Qt::Key_F12) << Step::DSP1;
        // Key_F12 + 100 is never sent. Any value above Key_F12 makes the body press F12 and then
        // Shift+F1.
        QTest::newRow("mode 1 key F13 after F12 waits") << 1 << 1 << int(Qt::Key_F12 + 100) << Step::DSP1;
    }
    void keysFromEachStep() {
        QFETCH(int, mode);
        QFETCH(int, reach);
        QFETCH(int, key);
        QFETCH(Step, step);
        Fixture t;
        if (mode == 1) t.key(Qt::Key_F4);
        if (reach == 1) {
            // book() seeds units 1 and 2 only, so unit 9 fails the key check and the screen waits
            // at DSP1.
            t.openKey(2024, 9); // no such unit: the key check fails and waits
            QCOMPARE(t.message(), QStringLiteral("会計単位マスターに存在しません"));
        } else if (mode == 1) {
            t.openKey(2024, 1);
            // In mode 1 a date is typed so the header check run by F12 has a valid date to pass.
            t.type("fmiAKYMDe", "20240510");
        } else {
            t.openKey(2024, 1, 7);
        }
        // Confirming the empty header amount reaches the line key step; line key 1/1 then reaches
        // the line step.
        if (reach >= 3) t.enter("fmiAKKIN0e", QString());
        if (reach >= 4) {
            t.enter("fmiAKRKBe", "1");
            t.enter("fmiAKGYOe", "1");
        }
        if (key > int(Qt::Key_F12)) {
            t.key(Qt::Key_F12);
            t.key(Qt::Key_F1, Qt::ShiftModifier); // 次へ(F13) repeats F12
        } else {
            t.key(static_cast<Qt::Key>(key));
        }
        QCOMPARE(t.screen->step(), step);
    }

    // The check table: field, text typed, the message on the message line ("" passes). Header
    // fields are confirmed with Enter on the header amount, line fields with Enter on the rate.
    void checks_data() {
        // Each row gives the field, the text typed into it and the message expected (empty when it
        // passes).
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // 2024 is a leap year, so 29 February passes; 2023 is not, so the next row is refused.
        QTest::newRow("leap day") << "fmiAKYMDe"
                                  << "20240229"
                                  << "";
        QTest::newRow("no leap day") << "fmiAKYMDe"
                                     << "20230229"
                                     << "日付で2月は28日までで入力して下さい";
        QTest::newRow("31 April") << "fmiAKYMDe"
                                  << "20240431"
                                  << "日付で4月は30日までで入力して下さい";
        QTest::newRow("7 digits") << "fmiAKYMDe"
                                  << "2024011"
                                  << "日付は年月日8桁（yyyymmdd）で入力して下さい";
        QTest::newRow("month 13") << "fmiAKYMDe"
                                  << "20241301"
                                  << "日付の月を正しく入力して下さい";
        QTest::newRow("day 00") << "fmiAKYMDe"
                                << "20240100"
                                << "日付の日を正しく入力して下さい";
        // With processing year 2024, a date in 2022 is refused and one in 2025 passes.
        QTest::newRow("two years back") << "fmiAKYMDe"
                                        << "20220101"
                                        << "日付は処理年度の前後１年の範囲で入力して下さい";
        QTest::newRow("next year") << "fmiAKYMDe"
                                   << "20250101"
                                   << "";
        QTest::newRow("empty date") << "fmiAKYMDe"
                                    << ""
                                    << "日付を入力して下さい";
        QTest::newRow("code without sub-code") << "fmiAKSWCe"
                                               << "10"
                                               << "仕訳辞書補助コードを入力して下さい";
        QTest::newRow("sub-code of no entry") << "fmiAKSHCe"
                                              << "2"
                                              << "仕訳辞書マスターに存在しません";
        // The body types 1000 in the header amount for this row only, so the quantity 3 meets an
        // amount already present.
        QTest::newRow("quantity and amount") << "fmiAKSUR0e"
                                             << "3"
                                             << "仕訳辞書の金額も入力されています。どちらかにして下さい。";
        // Nine characters is one past the eight allowed. The line amount "-1234567" has eight,
        // minus sign included, and passes.
        QTest::newRow("header amount 9 chars") << "fmiAKKIN0e"
                                               << "123456789"
                                               << "仕訳辞書の金額が 8文字超え入力されています";
        QTest::newRow("side 3") << "fmiAKRKBe"
                                << "3"
                                << "貸借区分 1:借方 2:貸方 を入力して下さい";
        QTest::newRow("no account") << "fmiAKKMCe"
                                    << "9999"
                                    << "科目マスターに存在しません";
        QTest::newRow("no sub-account") << "fmiAKHKCe"
                                        << "99"
                                        << "科目マスターに存在しません";
        QTest::newRow("sub-account 0") << "fmiAKHKCe"
                                       << "0"
                                       << "";
        QTest::newRow("tax required for class 5") << "fmiAKZRCe"
                                                  << ""
                                                  << "税率コードを入力して下さい";
        QTest::newRow("no tax rate") << "fmiAKZRCe"
                                     << "99"
                                     << "税率マスターに存在しません";
        QTest::newRow("amount 9 chars") << "fmiAKKINe"
                                        << "123456789"
                                        << "金額が 8文字超え入力されています";
        QTest::newRow("amount 8 chars") << "fmiAKKINe"
                                        << "-1234567"
                                        << "";
        QTest::newRow("description 0") << "fmiAKTKYe"
                                       << "0"
                                       << "摘要を入力して下さい";
        // The row names count each copy of U+7530 as two bytes: 25 copies pass as 50 bytes, 26
        // fail as 52.
        QTest::newRow("description 50 bytes") << "fmiAKTKYe" << QString(25, QChar(0x7530)) << "";
        QTest::newRow("description 52 bytes")
            << "fmiAKTKYe" << QString(26, QChar(0x7530)) << "摘要が 漢字25文字(50文字)超え入力されています";
        QTest::newRow("memo 52 bytes")
            << "fmiAKMEMe" << QString(26, QChar(0x7530)) << "メモが 漢字25文字(50文字)超え入力されています";
        QTest::newRow("no description code") << "fmiAKTKCe"
                                             << "77"
                                             << "摘要辞書マスターに存在しません";
        // The rate must lie from 0 to 100, so 100 passes and 101 is refused.
        QTest::newRow("rate 100") << "fmiAKRT1e"
                                  << "100"
                                  << "";
        QTest::newRow("rate 101") << "fmiAKRT1e"
                                  << "101"
                                  << "計上率0～100で入力して下さい。0は全て計上です。";
    }
    void checks() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Fixture t;
        t.openKey(2024, 1, 7);
        // A field on panel PNL031 is checked by confirming the header; any other field is checked
        // by confirming a line.
        const bool headerField = t.edit(field)->parentWidget()->objectName() == QLatin1String("PNL031");
        if (headerField) {
            // The header amount is left empty except in the quantity row, so no dictionary
            // expansion runs for the other header fields.
            t.type("fmiAKKIN0e", field == QLatin1String("fmiAKSUR0e") ? QStringLiteral("1000") : QString());
            t.type(qPrintable(field), text);
            // Enter on the header amount with its own text runs the header checks over whatever
            // was typed.
            t.enter("fmiAKKIN0e", t.edit("fmiAKKIN0e")->text());
            QCOMPARE(t.message(), message);
            // A pass moves on to the line key step; a refusal keeps the header step.
            QCOMPARE(t.screen->step(), message.isEmpty() ? Step::DSP3 : Step::DSP2);
            return;
        }
        t.enter("fmiAKKIN0e", QString());
        // For the side row, the text goes into the side field itself, and its check runs on that
        // Enter.
        t.enter("fmiAKRKBe", field == QLatin1String("fmiAKRKBe") ? text : QStringLiteral("1"));
        t.enter("fmiAKGYOe", "5");
        if (field == QLatin1String("fmiAKRKBe")) {
            QCOMPARE(t.message(), message);
            return;
        }
        // Valid account, amount and tax are typed first, so only the field under test can fail.
        t.type("fmiAKKMCe", "5040");
        t.type("fmiAKKINe", "100");
        t.type("fmiAKZRCe", "1");
        t.type(qPrintable(field), text);
        // The rate gets text only in its own rows; elsewhere an empty rate confirms the line.
        t.enter("fmiAKRT1e", field == QLatin1String("fmiAKRT1e") ? text : QString());
        if (message.isEmpty()) {
            // A pass shows only the line's update box and returns to the line key step. A refusal
            // stays at DSP4 with focus on the failing field.
            QCOMPARE(t.prompter.texts(), QStringList{"明細行を更新してもよいですか？"});
            QCOMPARE(t.screen->step(), Step::DSP3);
        } else {
            QCOMPARE(t.message(), message);
            QCOMPARE(t.screen->step(), Step::DSP4);
            QCOMPARE(t.focusName(), field);
        }
    }

    void keyChecks() {
        Fixture t;
        // 2025 differs from the processing year 2024 that book() sets.
        t.openKey(2025, 1, 7);
        QCOMPARE(t.message(),
                 QStringLiteral("現在の処理年度と違います。必要あればｺﾝﾄﾛｰﾙ1ﾌｧｲﾙを修正して下さい"));
        // Voucher 8 is not in book(), so the existence check fails.
        t.openKey(2024, 1, 8);
        // The existence mark follows the run and leaves the focus where Enter took it.
        QCOMPARE(t.message(), QStringLiteral("会計データに存在しません"));
        QCOMPARE(t.focusName(), QStringLiteral("fmiAKNENe"));
        QCOMPARE(t.screen->step(), Step::DSP1);
    }

    // A class-1 account takes no tax code: a typed one is emptied and the line passes.
    void taxCodeOfAnAccountWithoutTax() {
        Fixture t;
        t.openKey(2024, 1, 7);
        t.enter("fmiAKKIN0e", QString());
        // Tax code 3 is typed on account 1010, and the line passes with 5 booked.
        t.line(2, 2, "1010", "5", "3");
        QCOMPARE(t.screen->step(), Step::DSP3);
        QCOMPARE(t.gridLines(), QStringLiteral("1/1/肥料費/3000;1/2/種苗費/2000;2/1/現金/5000;2/2/現金/5"));
        // WAI1010A is the program's own copy, so it is read through programValue. The tax code
        // there is 0 after being emptied.
        QCOMPARE(t.root.programValue("SELECT WAZRC FROM WAI1010A WHERE WARKB=2 AND WAGYO=2").toInt(), 0);
    }

    // F2 from the header goes to the save without the header step's checks: the save checks the
    // header again and nothing unchecked is written.
    void saveChecksTheHeaderAgain() {
        Fixture t;
        t.openKey(2024, 1, 7);
        // Month 13 is only typed, not confirmed, so the header step's checks never saw it before
        // F2.
        t.type("fmiAKYMDe", "20241331");
        t.key(Qt::Key_F2);
        QCOMPARE(t.message(), QStringLiteral("日付の月を正しく入力して下さい"));
        QCOMPARE(t.screen->step(), Step::DSP2);
        QCOMPARE(t.focusName(), QStringLiteral("fmiAKYMDe"));
        QCOMPARE(t.history(7), Rows{});
        // No box at all: the save stopped before even asking to update.
        QVERIFY(t.prompter.texts().isEmpty());
    }

    void searchesReturnIntoTheirFields() {
        Fixture t;
        t.openKey(2024, 1, 7);
        t.enter("fmiAKKIN0e", QString());
        t.enter("fmiAKRKBe", "1");
        // Line key 1/3 opens a new line with focus on the account, so F1 opens the account search,
        // AD1010FRM.
        t.enter("fmiAKGYOe", "3");
        QString dialog;
        onModal([&](QWidget* w) {
            dialog = w->objectName();
            auto* grid = w->findChild<zepu::screens::GridView*>();
            const int row = rowOf(grid, QStringLiteral("5060"), {"ABKMC"});
            if (row < 0) return QTest::keyClick(w, Qt::Key_F12);
            clickRow(grid, row);
        });
        t.key(Qt::Key_F1);
        // Gives the screen back its activation, as the desktop would after the modal closes,
        // before the fields are read.
        activate(t.screen.get());
        QCOMPARE(dialog, QStringLiteral("AD1010FRM"));
        QCOMPARE(t.edit("fmiAKKMCe")->text(), QStringLiteral("5060"));
        QCOMPARE(t.edit("fmoAKKMNe")->text(), QStringLiteral("農具費"));
        // After a pick, focus moves past the account to the sub-account.
        QCOMPARE(t.focusName(), QStringLiteral("fmiAKHKCe"));

        // The description search closed without a pick empties the description.
        t.type("fmiAKTKYe", "手書き");
        // Focus on the description code makes F1 open the description search.
        t.edit("fmiAKTKCe")->setFocus();
        onModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_F12); });
        t.key(Qt::Key_F1);
        activate(t.screen.get());
        // Closing without a pick resets the code to 0 and clears the description typed by hand.
        QCOMPARE(t.edit("fmiAKTKCe")->text(), QStringLiteral("0"));
        QCOMPARE(t.edit("fmiAKTKYe")->text(), QString());
    }

    // F1 outside a code field picks a voucher from the inquiry list and shows it.
    void voucherListLoadsThePick() {
        Fixture t;
        // The year is confirmed and focus put back on it; the year is not a code field, so F1
        // lists vouchers.
        t.enter("fmiAKNENe", "2024");
        t.edit("fmiAKNENe")->setFocus();
        onModal([](QWidget* w) {
            auto* grid = w->findChild<zepu::screens::GridView*>();
            const int row =
                rowOf(grid, QStringLiteral("2024/1/7/1/2"), {"AKNEN", "AKTAN", "AKTNO", "AKRKB", "AKGYO"});
            if (row < 0) return QTest::keyClick(w, Qt::Key_F12);
            clickRow(grid, row);
        });
        // The function button is clicked rather than pressing F1, so the button path is covered
        // too.
        t.screen->functionButton(1)->click();
        QCOMPARE(t.screen->step(), Step::DSP2);
        QCOMPARE(t.edit("fmiAKTNOe")->text(), QStringLiteral("7"));
        QCOMPARE(t.gridLines(), QStringLiteral("1/1/肥料費/3000;1/2/種苗費/2000;2/1/現金/5000"));
    }

    // F14 copies a voucher of the year before into a new one; the header check keeps the copied
    // lines. Closed without a pick, nothing is copied.
    void copyFromTheYearBefore() {
        // Voucher 7 is moved to 2023 with date 20230401, so it becomes a voucher of the year
        // before.
        Fixture t("UPDATE ACN1A SET AGTNO=0 WHERE AGTYP=1;"
                  "UPDATE AKAIA SET AKNEN=2023, AKYMD=20230401 WHERE AKTNO=7;");
        t.key(Qt::Key_F4);
        t.openKey(2024, 1);
        t.type("fmiAKYMDe", "20240601");
        QString listed;
        onModal([&](QWidget* w) { QTest::keyClick(w, Qt::Key_F12); });
        // Shift+F2 is F14. With the list closed by F12, the screen stays in the header step with
        // an empty grid.
        t.key(Qt::Key_F2, Qt::ShiftModifier);
        activate(t.screen.get()); // as the desktop gives the screen back its activation
        QCOMPARE(t.screen->step(), Step::DSP2);
        QCOMPARE(t.gridLines(), QString());

        onModal([&](QWidget* w) {
            auto* grid = w->findChild<zepu::screens::GridView*>();
            listed = listedKeys(grid, {"AKNEN", "AKTAN", "AKTNO", "AKRKB"});
            if (grid->proxy()->rowCount() == 0) return QTest::keyClick(w, Qt::Key_F12);
            clickRow(grid, 0);
        });
        t.key(Qt::Key_F2, Qt::ShiftModifier);
        activate(t.screen.get());
        // The list shows one row per stored row of 2023's voucher 7: the header and three lines.
        QCOMPARE(listed, QStringLiteral("2023/1/7/0;2023/1/7/1;2023/1/7/1;2023/1/7/2"));
        QCOMPARE(t.screen->step(), Step::DSP3);
        // The typed date stays; the header text and lines come from the source.
        QCOMPARE(t.edit("fmiAKYMDe")->text(), QStringLiteral("20240601"));
        QCOMPARE(t.edit("fmoAKTKY0e")->text(), QStringLiteral("手入力"));
        QCOMPARE(t.gridLines(), QStringLiteral("1/1/肥料費/3000;1/2/種苗費/2000;2/1/現金/5000"));
        t.key(Qt::Key_F2);
        QCOMPARE(t.message(), QStringLiteral("ファイルの更新が終了しました"));
        // With no counter row seeded, the new voucher gets number 1. All four rows carry year 2024
        // and the typed date.
        QCOMPARE(t.stored(1).size(), 4);
        QCOMPARE(t.root.value("SELECT COUNT(*) FROM AKAIA WHERE AKNEN=2024 AND AKYMD=20240601").toInt(), 4);
    }

    // In mode 2 the copy replaces the lines of the voucher being changed; the save leaves exactly them.
    void copyIntoAStoredVoucher() {
        Fixture t("UPDATE ACN1A SET AGTNO=0 WHERE AGTYP=1;"
                  "UPDATE AKAIA SET AKNEN=2023 WHERE AKTNO=7;" +
                  voucherRows({.voucher = 3,
                               .date = 20240505,
                               .text = QStringLiteral("三番"),
                               .entered = 20240101,
                               .changed = 20240101,
                               .lines = {{.side = Debit,
                                          .line = 9,
                                          .account = 5040,
                                          .accountName = QStringLiteral("肥料費"),
                                          .amount = 1,
                                          .tax = 1,
                                          .recorded = 1},
                                         {.side = Credit,
                                          .line = 9,
                                          .account = 1010,
                                          .accountName = QStringLiteral("現金"),
                                          .amount = 1,
                                          .recorded = 1}}}));
        t.openKey(2024, 1, 3);
        // Registered before Shift+F2, so the first row of the copy list is clicked.
        pickRow(0);
        t.key(Qt::Key_F2, Qt::ShiftModifier);
        activate(t.screen.get());
        QCOMPARE(t.screen->step(), Step::DSP3);
        QCOMPARE(t.gridLines(), QStringLiteral("1/1/肥料費/3000;1/2/種苗費/2000;2/1/現金/5000"));
        t.key(Qt::Key_F2);
        QCOMPARE(t.stored(3), (Rows{{0, 0, 20240505, 0, 0, 0, "手入力"},
                                    {1, 1, 20240505, 5040, 3000, 1, ""},
                                    {1, 2, 20240505, 5020, 2000, 1, ""},
                                    {2, 1, 20240505, 1010, 5000, 0, ""}}));
        QCOMPARE(t.history(3),
                 (Rows{{21, 0, 0}, {22, 0, 0}, {10, 1, 1}, {10, 1, 2}, {30, 1, 9}, {10, 2, 1}, {30, 2, 9}}));
    }

    void historyListLoadsThePick() {
        // Copies every AKAIA row into CKAIA with four more column values, so the history list has
        // rows to show.
        Fixture t("INSERT INTO CKAIA SELECT *,10,'FARM1',20240101,101010 FROM AKAIA;");
        // The key fields are typed but not confirmed; Shift+F3 opens the history list from them.
        t.type("fmiAKNENe", "2024");
        t.type("fmiAKTANe", "1");
        t.type("fmiAKTNOe", "7");
        pickRow(0);
        t.key(Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(t.edit("fmiAKTNOe")->text(), QStringLiteral("7"));
        // Loading from the history pick lands at the line key step, not at the header.
        QCOMPARE(t.screen->step(), Step::DSP3);
    }

    void nextAndPreviousVoucher() {
        // Adds a header-only voucher 3 of unit 2 as the voucher after 1/7.
        Fixture t("UPDATE ACN1A SET AGTNO=0 WHERE AGTYP=1;" + voucherRow({.unit = 2,
                                                                          .voucher = 3,
                                                                          .side = Header,
                                                                          .line = 0,
                                                                          .text = QStringLiteral("支店分"),
                                                                          .entered = 20240101,
                                                                          .changed = 20240101}));
        t.openKey(2024, 1, 7);
        // F10 from voucher 1/7 reaches 2/3, crossing from unit 1 to unit 2.
        t.key(Qt::Key_F10);
        QCOMPARE(t.edit("fmiAKTANe")->text().trimmed(), QStringLiteral("2"));
        QCOMPARE(t.edit("fmiAKTNOe")->text().trimmed(), QStringLiteral("3"));
        QCOMPARE(t.edit("fmoAKTKY0e")->text(), QStringLiteral("支店分"));
        QCOMPARE(t.screen->step(), Step::DSP2);
        t.key(Qt::Key_F10);
        // The warning is the only box in the whole run, so loading 2/3 asked nothing.
        QCOMPARE(t.prompter.texts(), QStringList{"次候補のデータがありません"});
        // F11 goes back to 1/7 with its lines.
        t.key(Qt::Key_F11);
        QCOMPARE(t.edit("fmiAKTNOe")->text().trimmed(), QStringLiteral("7"));
        QCOMPARE(t.gridLines(), QStringLiteral("1/1/肥料費/3000;1/2/種苗費/2000;2/1/現金/5000"));
    }

    // The dictionary search on the header lists every unit's entries; a pick of another unit's entry
    // is refused on the message line and the fields keep what they held, so no voucher shows one
    // unit's entry name over another unit's lines.
    void dictionarySearchKeepsToTheUnit_data() {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("another unit's entry") << "2/10/1"
                                              << "10//"
                                              << "他の会計単位の仕訳辞書は選択できません"
                                              << "fmiAKSWCe";
        QTest::newRow("the unit's own entry") << "1/10/1"
                                              << "10/1/肥料購入" << QString() << "fmiAKSUR0e";
    }
    void dictionarySearchKeepsToTheUnit() {
        QFETCH(QString, picked);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Fixture t(
            dictionaryRows({{.unit = 2, .entry = 10, .subEntry = 1, .text = QStringLiteral("支店の肥料")}}));
        t.key(Qt::Key_F4);
        t.openKey(2024, 1);
        t.type("fmiAKYMDe", "20240507");
        t.type("fmiAKSWCe", "10");
        // Focus on the dictionary code makes F1 open the dictionary search.
        t.edit("fmiAKSWCe")->setFocus();
        onModal([picked](QWidget* w) {
            auto* grid = w->findChild<zepu::screens::GridView*>();
            // `picked` is matched as unit/code/sub-code.
            const int row = rowOf(grid, picked, {"ACTAN", "ACSWC", "ACSHC"});
            if (row < 0) return QTest::keyClick(w, Qt::Key_F12);
            clickRow(grid, row);
        });
        t.key(Qt::Key_F1);
        activate(t.screen.get());
        // Joined as code/sub-code/name. A refused pick keeps the code typed and leaves sub-code
        // and name empty.
        QCOMPARE(t.edit("fmiAKSWCe")->text().trimmed() + '/' + t.edit("fmiAKSHCe")->text().trimmed() + '/' +
                     t.edit("fmoAKTKY0e")->text(),
                 shown);
        QCOMPARE(t.message(), message);
        QCOMPARE(t.focusName(), focus);
    }

    // A load that fails, because a line is refused on its way into the work lines or because another
    // program holds the file past the busy wait, leaves nothing to save: the key step waits with F2
    // off and nothing of a voucher shown, and F2 then writes no row and no history row. (A copy that
    // fails changes nothing instead: failedCopyChangesNothing.)
    void failedLoadLeavesNothingToSave_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("busy");
        // Five load paths, each with two kinds of failure, make ten rows.
        for (const char* path : {"key", "F10", "F11", "inquiry list", "history list"})
            for (const bool busy : {false, true})
                QTest::addRow("%s, %s", path, busy ? "file busy" : "read fails")
                    << QString::fromLatin1(path) << busy;
    }
    void failedLoadLeavesNothingToSave() {
        QFETCH(QString, path);
        QFETCH(bool, busy);
        Fixture t(neighbours());
        // Snapshots of the voucher and history tables taken before any load, for comparison after
        // F2.
        const Rows stored = t.root.rows("SELECT * FROM AKAIA ORDER BY AKTNO,AKRKB,AKGYO");
        const Rows history = t.root.rows("SELECT * FROM CKAIA ORDER BY rowid");
        // Holds the exclusive lock from another connection until reset or the end of the test.
        std::unique_ptr<HeldWriteLock> other;
        // Either locks the file or arms the trigger. 標的 matches the lines of vouchers 5, 6, 7 and
        // 8 from neighbours, so whichever is loaded fails.
        const auto fail = [&] {
            if (busy)
                other = holdExclusive(t.root.databasePath());
            else
                t.refuseWorkLine(QStringLiteral("標的"));
        };
        // In a list, the row of `key` is clicked once the load is bound to fail.
        const auto pick = [&](const QString& key, const QStringList& fields) {
            // key and fields are copied because pick returns before the modal opens; `fail` and
            // `t` outlive the handler.
            onModal([&, key, fields](QWidget* w) {
                auto* grid = w->findChild<zepu::screens::GridView*>();
                const int row = rowOf(grid, key, fields);
                if (row < 0) return QTest::keyClick(w, Qt::Key_F12);
                // The failure is armed only after the list is read, so the list opens normally and
                // only loading the pick fails.
                fail();
                clickRow(grid, row);
            });
        };
        if (path == "key") {
            t.openKey(2024, 1);
            fail();
            // The key path arms the failure after year and unit, then loads voucher 8 on its
            // number.
            t.enter("fmiAKTNOe", "8");
        } else {
            // Voucher 7 loads before the failure is armed, so each of these paths must also clear
            // a voucher already shown.
            t.openKey(2024, 1, 7); // voucher 7 shown, F2 on
            if (path == "F10" || path == "F11") {
                fail();
                t.key(path == "F10" ? Qt::Key_F10 : Qt::Key_F11);
            } else if (path == "history list") {
                pick(QStringLiteral("7/1/1"), {"CKTNO", "CKRKB", "CKGYO"});
                t.key(Qt::Key_F3, Qt::ShiftModifier);
            } else {
                pick(QStringLiteral("2024/8/1/1"), {"AKNEN", "AKTNO", "AKRKB", "AKGYO"});
                t.key(Qt::Key_F1);
            }
            activate(t.screen.get());
        }
        // In a busy row the lock must actually have been taken, showing the failure was armed.
        QVERIFY(other || busy == false);
        QVERIFY2(t.prompter.texts().contains(
                     busy
                         ? QStringLiteral(
                               "他のプログラムがデータを更新中です。しばらくしてからもう一度実行して下さい。")
                         : QStringLiteral("[101]マスターファイルを画面表示に失敗しました")),
                 qPrintable(t.prompter.texts().join('|')));
        QCOMPARE(t.screen->step(), Step::DSP1);
        // F2 is disabled and neither the entry name nor any grid row remains.
        QVERIFY(!t.screen->functionButton(2)->isEnabled());
        QCOMPARE(t.edit("fmoAKTKY0e")->text(), QString());
        QCOMPARE(t.gridLines(), QString());
        // The lock is released before the work lines are read and before F2, so whatever F2 does
        // is not held back by the lock.
        other.reset();
        QVERIFY(t.screen->lines().all().isEmpty());
        t.key(Qt::Key_F2);
        // F2 wrote nothing: both tables match the snapshots taken before the load.
        QCOMPARE(t.root.rows("SELECT * FROM AKAIA ORDER BY AKTNO,AKRKB,AKGYO"), stored);
        QCOMPARE(t.root.rows("SELECT * FROM CKAIA ORDER BY rowid"), history);
    }

    // F14 in the header step, in mode 1 over an expanded entry and in mode 2 over voucher 7: a source
    // that is there replaces the lines. A source another program deleted after the list was read,
    // the file held exclusive by it, or a copied line refused on its way into the work lines make a
    // failed copy: it says so, the header, the grid, the work lines and the step stay as they were,
    // and F2 then stores what was shown before F14.
    void failedCopyChangesNothing_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("said"); // on the message line or in a box; empty: copied
        // Each mode gets one copy that works and three that fail, eight rows in all.
        for (const int mode : {1, 2}) {
            QTest::addRow("mode %d, source there", mode) << mode << "there" << QString();
            QTest::addRow("mode %d, source deleted after the list was read", mode)
                << mode << "deleted" << QStringLiteral("会計データに存在しません");
            QTest::addRow("mode %d, file held exclusive", mode)
                << mode << "held"
                << QStringLiteral(
                       "他のプログラムがデータを更新中です。しばらくしてからもう一度実行して下さい。");
            QTest::addRow("mode %d, copied line refused", mode)
                << mode << "refused" << QStringLiteral("[101]マスターファイルを画面表示に失敗しました");
        }
    }
    void failedCopyChangesNothing() {
        QFETCH(int, mode);
        QFETCH(QString, source);
        QFETCH(QString, said);
        Fixture t(neighbours());
        if (mode == 1) {
            t.key(Qt::Key_F4);
            t.openKey(2024, 1);
            // In mode 1 the header expands entry 10-1 at 8,000; F12 then returns to the header
            // with those lines still in the grid.
            t.header("20240601", "10", "1", "8000");
            t.key(Qt::Key_F12); // back to the header, the entry's lines in the grid
        } else {
            t.openKey(2024, 1, 7);
        }
        QCOMPARE(t.screen->step(), Step::DSP2);
        // Snapshots of what F14 must leave unchanged if the copy fails.
        const QStringList header = t.headerFields();
        const QString grid = t.gridLines();
        const QStringList lines = t.workLines();
        const Rows stored = t.stored(7);
        QVERIFY(!lines.isEmpty());
        std::unique_ptr<HeldWriteLock> other;
        onModal([&](QWidget* w) {
            auto* list = w->findChild<zepu::screens::GridView*>();
            // The source is 2023's voucher 5, whose lines book 500.
            const int row = rowOf(list, QStringLiteral("2023/5/1/1"), {"AKNEN", "AKTNO", "AKRKB", "AKGYO"});
            if (row < 0) return QTest::keyClick(w, Qt::Key_F12);
            // The failure is caused only after the list was read, inside the handler, just before
            // the click.
            if (source == "deleted")
                t.root.exec("DELETE FROM AKAIA WHERE AKNEN=2023 AND AKTNO=5");
            else if (source == "held")
                other = holdExclusive(t.root.databasePath());
            else if (source == "refused")
                t.refuseWorkLine(QStringLiteral("標的"));
            clickRow(list, row);
        });
        t.key(Qt::Key_F2, Qt::ShiftModifier);
        activate(t.screen.get());
        // A copy that works takes voucher 5's header text and its two lines of 500 (100 × 5).
        if (said.isEmpty()) {
            QCOMPARE(t.screen->step(), Step::DSP3);
            QCOMPARE(t.edit("fmoAKTKY0e")->text(), QStringLiteral("他の伝票"));
            QCOMPARE(t.gridLines(), QStringLiteral("1/1/肥料費/500;2/1/現金/500"));
            return;
        }
        // A deleted source is reported on the message line with no box; the other failures show a
        // box.
        if (source == "deleted") {
            QCOMPARE(t.message(), said);
            QVERIFY(t.prompter.texts().isEmpty());
        } else {
            QVERIFY2(t.prompter.texts().contains(said), qPrintable(t.prompter.texts().join('|')));
        }
        QCOMPARE(t.screen->step(), Step::DSP2);
        // After a failed copy the header step and F2 stay as they were.
        QVERIFY(t.screen->functionButton(2)->isEnabled());
        QCOMPARE(t.headerFields(), header);
        QCOMPARE(t.gridLines(), grid);
        // The lock is released before the work lines are compared and F2 saves.
        other.reset();
        QCOMPARE(t.workLines(), lines);
        t.key(Qt::Key_F2);
        QCOMPARE(t.message(), QStringLiteral("ファイルの更新が終了しました"));
        // Mode 1 stores the expanded entry as new voucher 1; mode 2 leaves voucher 7's rows
        // exactly as before.
        if (mode == 1)
            QCOMPARE(t.stored(1), (Rows{{0, 0, 20240601, 10, 8000, 0, "肥料購入"},
                                        {1, 1, 20240601, 5040, 8000, 1, "肥料"},
                                        {2, 1, 20240601, 1010, 8000, 0, "肥料"}}));
        else
            QCOMPARE(t.stored(7), stored);
    }

    // In mode 1 the header's confirmation expands its dictionary entry into the lines, emptying
    // them first. When it fails (the header amount past eight digits, an expanded amount past them,
    // the entry deleted by another program, the file held exclusive by it) no line of the entry
    // expanded before stays under the header shown, and F2 stores none of them.
    void failedExpansionLeavesNoLines_data() {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("said"); // on the message line or in a box
        QTest::newRow("header amount past 8 digits")
            << "amount" << QStringLiteral("仕訳辞書の金額が 8文字超え入力されています");
        // 99,999 × 2,000 = 199,998,000, nine digits.
        QTest::newRow("expanded amount past 8 digits")
            << "expanded" << QStringLiteral("金額が大きすぎます（199,998,000）。金額は８桁までです");
        QTest::newRow("entry deleted by another program")
            << "gone" << QStringLiteral("仕訳辞書マスターに存在しません");
        QTest::newRow("file held exclusive")
            << "held"
            << QStringLiteral("他のプログラムがデータを更新中です。しばらくしてからもう一度実行して下さい。");
    }
    void failedExpansionLeavesNoLines() {
        QFETCH(QString, cause);
        QFETCH(QString, said);
        // Entry 11-1 prices its lines at 2,000 a unit.
        QList<DictionaryRow> entry = fertiliserEntry(11, QStringLiteral("単価"));
        // Both lines of entry 11-1 get a unit price of 2,000, so a quantity sets their amounts.
        entry[1].unitPrice = entry[2].unitPrice = 2000;
        Fixture t(dictionaryRows(entry));
        t.key(Qt::Key_F4);
        t.openKey(2024, 1);
        t.header("20240601", "10", "1", "8000");
        QCOMPARE(t.gridLines(), QStringLiteral("1/1/肥料費/8000;2/1/現金/8000"));
        // Returns to the header with entry 10-1's lines in the grid, the lines each failure below
        // must clear.
        t.key(Qt::Key_F12);
        std::unique_ptr<HeldWriteLock> other;
        if (cause == "amount") {
            t.header("20240601", "10", "1", "123456789");
        } else if (cause == "expanded") {
            t.type("fmiAKSWCe", "11");
            t.type("fmiAKSHCe", "1");
            t.type("fmiAKSUR0e", "99999");
            // An empty header amount makes the quantity 99,999 price the lines at 2,000 each,
            // giving 199,998,000.
            t.enter("fmiAKKIN0e", QString());
        } else {
            // The entry's rows are removed through root, or the file is locked, before the header
            // is confirmed again.
            if (cause == "gone")
                t.root.exec("DELETE FROM ASWJA WHERE ACSWC=10");
            else
                other = holdExclusive(t.root.databasePath());
            t.header("20240601", "10", "1", "9000");
        }
        // The message may be on the message line or in a box, so both are searched.
        QVERIFY2((t.message() + '|' + t.prompter.texts().join('|')).contains(said),
                 qPrintable(t.message() + '|' + t.prompter.texts().join('|')));
        QCOMPARE(t.screen->step(), Step::DSP2);
        QCOMPARE(t.gridLines(), QString());
        other.reset();
        // The lock is released first; the work lines must then be empty as well as the grid.
        QCOMPARE(t.workLines(), QStringList());
        t.key(Qt::Key_F2);
        // Counts line rows, header rows excluded, of any voucher but 7. Zero means F2 stored none
        // of the lines expanded before the failure.
        QCOMPARE(t.root.value("SELECT COUNT(*) FROM AKAIA WHERE AKTNO<>7 AND AKRKB<>0").toInt(), 0);
    }

    // Mode 1 shows the number the voucher will get. When another program stores a voucher under that
    // number before the save, or the control file's counter is set forward, this one goes under the
    // next free number and a box says which; the message line says the save has ended while the box
    // is up.
    void newVoucherStoredUnderAnotherNumberSaysSo_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<int>("number");
        // Each row gives the SQL or action run between showing the number and saving, and the
        // number the voucher should end up under.
        QTest::newRow("number still free") << QString() << 42;
        QTest::newRow("number taken by another program") << "other" << 43;
        QTest::newRow("counter set forward") << "UPDATE ACN1A SET AGTNO=49 WHERE AGTYP=2;" << 50;
    }
    void newVoucherStoredUnderAnotherNumberSaysSo() {
        QFETCH(QString, meanwhile);
        QFETCH(int, number);
        Fixture t(counterRow(2024, 1, 41));
        t.key(Qt::Key_F4);
        t.openKey(2024, 1);
        QCOMPARE(t.edit("fmiAKTNOe")->text(), QStringLiteral("42"));
        if (meanwhile == QLatin1String("other")) {
            // A second program on the same database file saves a balanced voucher of 300 while
            // this screen still shows 42.
            OtherProgram other(t.root.databasePath());
            QCOMPARE(other.get([] {
                // Builds work lines in JournalWorkTable and saves them as a new voucher of 2024,
                // unit 1. get returns the number saveNew gave.
                const zepu::journal::WorkLineTable lines(zepu::journal::JournalWorkTable);
                lines.store(
                    {.side = 1, .line = 1, .account = 5020, .amount = zepu::data::Money(300), .taxCode = 1});
                lines.store({.side = 2, .line = 1, .account = 1010, .amount = zepu::data::Money(300)});
                return zepu::journal::VoucherStore().saveNew(2024, 1, {.date = 20240505}, lines.all(),
                                                             QDateTime::currentDateTime());
            }),
                     42);
        } else if (!meanwhile.isEmpty()) {
            // The counter jumps from 41 to 49, so the next free number is 50.
            t.root.exec(meanwhile);
        }
        t.header("20240506");
        t.line(1, 1, "5040", "100", "1");
        t.line(2, 1, "1010", "100");
        QStringList besideBoxes; // the message line while each box is up
        // Records the message line at each box, so the test can see what it said while the box was
        // up.
        t.prompter.whileShown = [&](const zepu::platform::Message&) { besideBoxes << t.message(); };
        t.key(Qt::Key_F2);
        QCOMPARE(t.stored(number), (Rows{{0, 0, 20240506, 0, 0, 0, ""},
                                         {1, 1, 20240506, 5040, 100, 1, ""},
                                         {2, 1, 20240506, 1010, 100, 0, ""}}));
        // When the number moved, the last box names 42 and the number used, with the screen's
        // title as caption and an Information icon.
        if (number != 42) {
            const zepu::platform::Message& box = t.prompter.shown.last();
            QCOMPARE(box.caption, QStringLiteral("仕訳入力"));
            QCOMPARE(
                box.text,
                QStringLiteral("取引NO 42 は他のプログラムが先に使用したか、コントロールファイルで取引NOが"
                               "変更されたため、取引NO %1 で登録しました")
                    .arg(number));
            QCOMPARE(box.icon, zepu::platform::MessageIcon::Information);
            QCOMPARE(besideBoxes.last(), QStringLiteral("ファイルの更新が終了しました"));
        } else {
            QCOMPARE(t.prompter.texts().last(), QStringLiteral("更新してもよいですか？"));
        }
        // The other program's voucher 42 still books 300.
        if (meanwhile == QLatin1String("other"))
            QCOMPARE(t.root.value("SELECT AKKIN FROM AKAIA WHERE AKTNO=42 AND AKRKB=1").toInt(), 300);
        // The counter holds the number used, and the screen offers the one after it.
        QCOMPARE(t.root.value("SELECT AGTNO FROM ACN1A WHERE AGTYP=2").toInt(), number);
        QCOMPARE(t.message(), QStringLiteral("ファイルの更新が終了しました"));
        QCOMPARE(t.edit("fmiAKTNOe")->text(), QString::number(number + 1));
    }

    // At either end of the book a "警告" box says there is no further voucher; the one shown stays.
    void nextAndPreviousAtTheEnds_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("warning");
        QTest::newRow("next after the last") << int(Qt::Key_F10) << "次候補のデータがありません";
        QTest::newRow("previous before the first") << int(Qt::Key_F11) << "前候補のデータがありません";
    }
    void nextAndPreviousAtTheEnds() {
        QFETCH(int, key);
        QFETCH(QString, warning);
        Fixture t;
        t.openKey(2024, 1, 7);
        t.key(Qt::Key(key));
        // Exactly one box is shown, the warning, so nothing else was asked.
        QCOMPARE(t.prompter.shown.size(), 1);
        QCOMPARE(t.prompter.shown.at(0).caption, QStringLiteral("警告"));
        QCOMPARE(t.prompter.shown.at(0).text, warning);
        // Voucher 7 stays shown with its three lines unchanged.
        QCOMPARE(t.edit("fmiAKTNOe")->text().trimmed(), QStringLiteral("7"));
        QCOMPARE(t.gridLines(), QStringLiteral("1/1/肥料費/3000;1/2/種苗費/2000;2/1/現金/5000"));
    }
};

ZEPU_TEST_CLASS(JournalEntryScreenTest)
#include "JournalEntryScreenTest.moc"
