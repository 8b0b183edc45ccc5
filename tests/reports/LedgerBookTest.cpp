/*
 * Tests the cash book and the general ledger from end to end. ledgerRows builds a small database
 * of balances and voucher lines, and LedgerFixture opens one of the two criteria screens on it.
 * Each test sets criteria fields and output choices, save() runs the report into a temporary
 * workbook, and savedRows reduces every saved sheet to text rows for comparison. Other tests check
 * single data and style cells, the screens' focus and F1 searches, page breaks read from PDFs
 * printed by LibreOffice, the ledger's last balance against the trial balance, and the SQLite plan
 * of the ledger query.
 */
#include "BookFixture.h"
#include "FakeOffice.h"
#include "XlsxFile.h"

#include "data/DataModule.h"
#include "reports/LedgerBook.h"
#include "reports/Statements.h"
#include "reportscreens/LedgerScreens.h"
#include "support/GridProbe.h"
#include "support/TestMain.h"

#include <QDate>
#include <QFile>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zepu::test;
using zepu::platform::Prompter;

namespace {

// One voucher line of 2024 with its account's names as stored.
TableRows line(int unit, int voucher, int date, int kind, int n, int account, int sub, const QString& name,
               const QString& subName, qint64 amount) {
    // The kind is passed as the line's side: in the expected rows a kind of 1 lands in the debit
    // column and 2 in the credit column. The other fields go to voucherRow unchanged.
    return voucherRow({.unit = unit,
                       .voucher = voucher,
                       .side = kind,
                       .line = n,
                       .date = date,
                       .account = account,
                       .sub = sub,
                       .accountName = name,
                       .subName = subName,
                       .amount = amount});
}

// Unit 1: cash 1010 opens at 10,000; V1 4/10 cash debit 5,000 against 4010/1 米 (V1 has a header
// row too); V2 6/20 cash credit 12,000 against 5020; petty cash 1010/1: V3 7/1 debit 3,000 against
// 4040 and 4010/4 (two lines), V4 7/2 debit 700 with no other side; 借入金 2030 (class 2) opens at
// 50,000: V5 8/1 credit 20,000 and V6 9/1 debit 5,000 against 1030; 8000 (class 0) V7 10/1 debit
// 1,000 against 1030. Unit 2: 5020 opens at 8,000 without lines; V8 11/1 debits of 100 on 9099,
// 9100, 9190 and 9191 against 1030. Unit 3: V9 4/5 debit 5020 900 against cash.
TableRows ledgerRows() {
    // These names are stored on the lines, and the counter-account columns print them, as the
    // expected 普通預金 and 借入金 cells show.
    const QString cash = QStringLiteral("現金"), bank = QStringLiteral("普通預金"),
                  loan = QStringLiteral("借入金");
    // The last field of an account row is its class: 8000 gets 0, so its header has no section
    // label, and 9099 and 9191 get 5, printed as 費用の部. Balance rows are year, unit, account,
    // sub-account and opening amount.
    TableRows s =
        accountRows(
            {{8000, 0, "区分なし", {}, 0}, {9099, 0, "家計外", {}, 5}, {9191, 0, "家計外２", {}, 5}}) +
        balanceRows({{2024, 1, 1010, 0, 10000}, {2024, 1, 2030, 0, 50000}, {2024, 2, 5020, 0, 8000}});
    s += voucherRow({.side = Header, .line = 0, .date = 20240410});
    s += line(1, 1, 20240410, 1, 1, 1010, 0, cash, {}, 5000) +
         line(1, 1, 20240410, 2, 1, 4010, 1, "販売金額", "米", 5000);
    // V2 credits cash: 15,000 − 12,000 leaves 3,000, the balance that later ranges carry forward.
    s += line(1, 2, 20240620, 2, 1, 1010, 0, cash, {}, 12000) +
         line(1, 2, 20240620, 1, 1, 5020, 0, "種苗費", {}, 12000);
    // V3 debits petty cash once against two credit lines, so the cash book names no single counter
    // account and prints 9010 諸口 instead. On the ledger, 4040 and 4010/4 each name 1010/001 as
    // their counter.
    s += line(1, 3, 20240701, 1, 1, 1010, 1, cash, "小口現金", 3000) +
         line(1, 3, 20240701, 2, 1, 4040, 0, "雑収入", {}, 1000) +
         line(1, 3, 20240701, 2, 2, 4010, 4, "販売金額", "野菜", 2000);
    // V4 has no other line, so its row leaves the counter-account columns empty and only adds 700:
    // 3,000 + 700 = 3,700.
    s += line(1, 4, 20240702, 1, 1, 1010, 1, cash, "小口現金", 700);
    // 借入金 is class 2, so a credit raises it: 50,000 + 20,000 = 70,000, and V6's debit then lowers
    // it to 65,000. Over the same vouchers 1030 (class 1) runs 20,000, 15,000, 14,000.
    s += line(1, 5, 20240801, 1, 1, 1030, 0, bank, {}, 20000) +
         line(1, 5, 20240801, 2, 1, 2030, 0, loan, {}, 20000);
    s += line(1, 6, 20240901, 1, 1, 2030, 0, loan, {}, 5000) +
         line(1, 6, 20240901, 2, 1, 1030, 0, bank, {}, 5000);
    // The class-0 account rises on its debit: 1,000 shows a balance of 1,000.
    s += line(1, 7, 20241001, 1, 1, 8000, 0, "区分なし", {}, 1000) +
         line(1, 7, 20241001, 2, 1, 1030, 0, bank, {}, 1000);
    // All four lines store 家計 as their name, yet the headers read 家計外, 家計費, 交際娯楽費 and 家計外２, so the
    // headers do not take the names stored on the lines.
    const int household[] = {9099, 9100, 9190, 9191};
    for (int i = 0; i < 4; ++i)
        s += line(2, 1, 20241101, 1, i + 1, household[i], 0, "家計", {}, 100);
    // One credit of 400 balances the four debits of 100, and each household line names 1030 普通預金
    // as its counter.
    s += line(2, 1, 20241101, 2, 1, 1030, 0, bank, {}, 400);
    // Unit 3 has only V9, which credits cash by 900 and so prints as −900 in the cash book.
    s += line(3, 1, 20240405, 1, 1, 5020, 0, "種苗費", {}, 900) +
         line(3, 1, 20240405, 2, 1, 1010, 0, cash, {}, 900);
    return s;
}

// Picks the screen, the template and the column layout used by LedgerFixture and savedRows.
enum class Book { Cash, Ledger };

// Opens the cash book screen (template AP2010XL) or the general ledger screen (AP3010XL) over the
// given rows, with the year field already set to 2024.
struct LedgerFixture : BookScreenFixture {
    QTemporaryDir out;
    LedgerFixture(Book book, const TableRows& rows)
        : BookScreenFixture(
              rows,
              [book] {
                  return book == Book::Cash ? zepu::reportscreens::openCashBookScreen(nullptr)
                                            : zepu::reportscreens::openGeneralLedgerScreen(nullptr);
              },
              book == Book::Cash ? QStringLiteral("AP2010XL") : QStringLiteral("AP3010XL")) {
        set("fmiNENe", "2024");
    }
    QString path(const QString& name = QStringLiteral("book.xlsx")) const { return out.filePath(name); }
    // Chooses output 1 of rgbPRT, which saves a workbook, and queues the temporary path before
    // next() so the save dialog finds its answer.
    void save() {
        choose("rgbPRT", 1);
        prompter.fileNames << path();
        next();
    }
};

// Gives one letter only, so callers keep c below 26; the widest scan goes from A to Z.
QString column(int c) {
    return QString(QChar('A' + c));
}

// Every sheet of a saved ledger as "# name" and its detail rows from row 5: the printed columns
// joined by "|" (line breaks in a cell as ";", trailing empty cells left off), on the general ledger
// after the row's account and sub-account ("1010.000 ") where it carries them.
QStringList savedRows(const XlsxFile& book, Book kind) {
    // Text is kept for the printed columns only (A–H on the cash book, A–G on the ledger). Every
    // column up to W or Z is still read, so a row that holds only data cells counts as present.
    const int printed = kind == Book::Cash ? 8 : 7;
    const int columns = kind == Book::Cash ? 23 : 26;
    QStringList out;
    for (const QString& sheet : book.sheetNames()) {
        out << "# " + sheet;
        // Rows are read from row 5 down until the first row whose scanned columns are all empty.
        for (int row = 5;; ++row) {
            QStringList cells;
            bool any = false;
            for (int c = 0; c < columns; ++c) {
                QString v = book.cell(sheet, column(c) + QString::number(row)).value;
                any = any || !v.isEmpty();
                // Carriage returns are removed and line breaks become ";", so a two-line account
                // cell reads as "4010; 001".
                if (c < printed) cells << v.remove('\r').replace('\n', ';');
            }
            if (!any) break;
            QString text = cells.join('|');
            // Trailing separators are dropped, so a total with an empty balance ends at its
            // credit, as in "|計||||5,000|12,000".
            while (text.endsWith('|'))
                text.chop(1);
            // On the ledger, K holds the row's account and L its sub-account. Header rows leave K
            // empty and get no prefix, and a row with only these keys reads as "5010.000 ".
            const QString account = book.cell(sheet, "K" + QString::number(row)).value;
            if (kind == Book::Ledger && !account.isEmpty())
                text = account + "." + book.cell(sheet, "L" + QString::number(row)).value + " " + text;
            out << text;
        }
    }
    return out;
}

} // namespace

class LedgerBookTest : public QObject {
    Q_OBJECT
private slots:
    // What the books print, on the fixture above: opening lines, running balances by class,
    // counter accounts, totals, and which groups and units are printed under the output choices.
    void printedRows_data() {
        QTest::addColumn<int>("book");
        QTest::addColumn<QStringList>("criteria"); // field, text, field, text, …
        QTest::addColumn<QList<int>>("choices");   // rgbZAN, rgbSND1, rgbSND2
        QTest::addColumn<QStringList>("rows");
        // These criteria limit a run to unit 1.
        const QStringList unit1{"fmiTANFRe", "1", "fmiTANTOe", "1"};
        // Cash 1010/0 in unit 1 opens at 10,000. V1's debit brings it to 15,000 and V2's credit to
        // 3,000, and the total row carries the debit and credit sums with no balance.
        const QStringList cashBlock{"|開始残高||||||10,000",
                                    "2024/4/10|||4010; 001|販売金額;米|5,000||15,000",
                                    "2024/6/20|||5020|種苗費||12,000|3,000", "|計||||5,000|12,000"};
        // Petty cash 1010/1 has no balance row and so opens at 0; it forms a group of its own
        // after the cash total.
        const QStringList pettyBlock{"|開始残高||||||0", "2024/7/1|||9010|諸口|3,000||3,000",
                                     "2024/7/2|||||700||3,700", "|計||||3,700|0"};
        // Later rows derive from these blocks. From June, the cash opening is 10,000 + April's
        // 5,000 = 15,000, and only the 12,000 credit is totalled. From September, the openings are
        // the balances after June and July, 3,000 and 3,700, with no lines or totals under them.
        QTest::newRow("cash book: opening, debit, credit")
            << int(Book::Cash) << unit1 << QList<int>{0, 0, 0}
            << (QStringList{"# (2024) 本店"} + cashBlock + pettyBlock);
        // rgbZAN 1 drops the opening lines and runs the balance from 0: 0 + 5,000 = 5,000, then
        // 5,000 − 12,000 = −7,000.
        QTest::newRow("cash book: しない starts at 0")
            << int(Book::Cash) << unit1 << QList<int>{1, 0, 0}
            << QStringList{"# (2024) 本店",
                           "2024/4/10|||4010; 001|販売金額;米|5,000||5,000",
                           "2024/6/20|||5020|種苗費||12,000|-7,000",
                           "|計||||5,000|12,000",
                           "2024/7/1|||9010|諸口|3,000||3,000",
                           "2024/7/2|||||700||3,700",
                           "|計||||3,700|0"};
        // Mended: the opening line carries the lines before the range's first day.
        QTest::newRow("cash book from June")
            << int(Book::Cash) << (unit1 + QStringList{"fmiYMDFRe", "20240601", "fmiYMDTOe", "20241231"})
            << QList<int>{0, 0, 0}
            << (QStringList{"# (2024) 本店", "|開始残高||||||15,000", "2024/6/20|||5020|種苗費||12,000|3,000",
                            "|計||||0|12,000"} +
                pettyBlock);
        // Mended: a group without lines in the range still shows its balance.
        QTest::newRow("cash book from September")
            << int(Book::Cash) << (unit1 + QStringList{"fmiYMDFRe", "20240901", "fmiYMDTOe", "20241231"})
            << QList<int>{0, 0, 0}
            << QStringList{"# (2024) 本店", "|開始残高||||||3,000", "|開始残高||||||3,700"};
        // Unit 2 has no cash balance and no cash lines, yet rgbSND1 1 still prints both groups
        // with an opening of 0.
        QTest::newRow("cash book, all rows of a unit without cash")
            << int(Book::Cash) << QStringList{"fmiTANFRe", "2", "fmiTANTOe", "2"} << QList<int>{0, 1, 0}
            << QStringList{"# (2024) 第二農場", "|開始残高||||||0", "|開始残高||||||0"};
        // With rgbSND1 0, a unit without cash lines gets no sheet, so unit 2 is skipped. In unit 3
        // only the cash group with V9's line prints, and petty cash does not print at all.
        QTest::newRow("cash book, units without cash lines print nothing")
            << int(Book::Cash) << QStringList{"fmiTANFRe", "2", "fmiTANTOe", "3"} << QList<int>{0, 0, 0}
            << QStringList{"# (2024) 加工部門とその他", "|開始残高||||||0",
                           "2024/4/5|||5020|種苗費||900|-900", "|計||||0|900"};

        // Unlike the cash book, the ledger's total row repeats the last balance. 1030 has no
        // balance row, yet it prints an opening of 0.
        QTest::newRow("ledger: classes 1 and 2, sub-accounts")
            << int(Book::Ledger) << (unit1 + QStringList{"fmiKMCFRe", "1010", "fmiKMCTOe", "2030"})
            << QList<int>{0, 0, 0}
            << QStringList{"# (2024) 本店",
                           "【 1010 現金 】 ||||資産の部",
                           "1010.000 |開始残高|||||10,000",
                           "1010.000 2024/4/10||4010; 001|販売金額;米|5,000||15,000",
                           "1010.000 2024/6/20||5020|種苗費||12,000|3,000",
                           "1010.000 |計|||5,000|12,000|3,000",
                           "【 1010 現金  ( 001 小口現金 )  】 ||||資産の部",
                           "1010.001 |開始残高|||||0",
                           "1010.001 2024/7/1||9010|諸口|3,000||3,000",
                           "1010.001 2024/7/2||||700||3,700",
                           "1010.001 |計|||3,700|0|3,700",
                           "【 1030 普通預金 】 ||||資産の部",
                           "1030.000 |開始残高|||||0",
                           "1030.000 2024/8/1||2030|借入金|20,000||20,000",
                           "1030.000 2024/9/1||2030|借入金||5,000|15,000",
                           "1030.000 2024/10/1||8000|区分なし||1,000|14,000",
                           "1030.000 |計|||20,000|6,000|14,000",
                           "【 2030 借入金 】 ||||負債の部",
                           "2030.000 |開始残高|||||50,000",
                           "2030.000 2024/8/1||1030|普通預金||20,000|70,000",
                           "2030.000 2024/9/1||1030|普通預金|5,000||65,000",
                           "2030.000 |計|||5,000|20,000|65,000"};
        // Class-0 and expense accounts print no opening line, and 8000's header has no section
        // label.
        QTest::newRow("ledger: class 0 and household accounts with activity")
            << int(Book::Ledger)
            << QStringList{"fmiTANFRe", "1", "fmiTANTOe", "2", "fmiKMCFRe", "8000", "fmiKMCTOe", "9191"}
            << QList<int>{0, 0, 0}
            << QStringList{"# (2024) 本店",
                           "【 8000 区分なし 】 ",
                           "8000.000 2024/10/1||1030|普通預金|1,000||1,000",
                           "8000.000 |計|||1,000|0|1,000",
                           "# (2024) 第二農場",
                           "【 9099 家計外 】 ||||費用の部",
                           "9099.000 2024/11/1||1030|普通預金|100||100",
                           "9099.000 |計|||100|0|100",
                           "【 9100 家計費 】 ||||費用の部",
                           "9100.000 2024/11/1||1030|普通預金|100||100",
                           "9100.000 |計|||100|0|100",
                           "【 9190 交際娯楽費 】 ||||費用の部",
                           "9190.000 2024/11/1||1030|普通預金|100||100",
                           "9190.000 |計|||100|0|100",
                           "【 9191 家計外２ 】 ||||費用の部",
                           "9191.000 2024/11/1||1030|普通預金|100||100",
                           "9191.000 |計|||100|0|100"};
        // rgbSND2 1 leaves 9100 and 9190 out even though they have activity, while 9099 and 9191
        // still print.
        QTest::newRow("ledger: household accounts never")
            << int(Book::Ledger)
            << QStringList{"fmiTANFRe", "2", "fmiTANTOe", "2", "fmiKMCFRe", "9099", "fmiKMCTOe", "9191"}
            << QList<int>{0, 1, 1} << QStringList{"# (2024) 第二農場",
                                                  "【 9099 家計外 】 ||||費用の部",
                                                  "9099.000 2024/11/1||1030|普通預金|100||100",
                                                  "9099.000 |計|||100|0|100",
                                                  "【 9191 家計外２ 】 ||||費用の部",
                                                  "9191.000 2024/11/1||1030|普通預金|100||100",
                                                  "9191.000 |計|||100|0|100"};
        // With rgbSND1 1 and rgbSND2 0, only 9100 prints from the range 9100–9120, because it is
        // the one account there with a line.
        QTest::newRow("ledger: all rows, household accounts only with activity")
            << int(Book::Ledger)
            << QStringList{"fmiTANFRe", "2", "fmiTANTOe", "2", "fmiKMCFRe", "9100", "fmiKMCTOe", "9120"}
            << QList<int>{0, 1, 0}
            << QStringList{"# (2024) 第二農場", "【 9100 家計費 】 ||||費用の部",
                           "9100.000 2024/11/1||1030|普通預金|100||100", "9100.000 |計|||100|0|100"};
        // 1020 has neither a balance nor lines: rgbSND1 1 prints its header and an opening line of
        // 0, but no total.
        QTest::newRow("ledger: all rows, key-only line and opening line of 0")
            << int(Book::Ledger) << (unit1 + QStringList{"fmiKMCFRe", "1020", "fmiKMCTOe", "1020"})
            << QList<int>{0, 1, 0}
            << QStringList{"# (2024) 本店", "【 1020 当座預金 】 ||||資産の部", "1020.000 |開始残高|||||0"};
        // 5010 has no lines and, as an expense account, no opening line, so it prints its header
        // and a row of keys only. 5020 prints its June line and total.
        QTest::newRow("ledger: all rows, key-only line")
            << int(Book::Ledger) << (unit1 + QStringList{"fmiKMCFRe", "5010", "fmiKMCTOe", "5020"})
            << QList<int>{0, 1, 0}
            << QStringList{"# (2024) 本店",
                           "【 5010 租税公課 】 ||||費用の部",
                           "5010.000 ",
                           "【 5020 種苗費 】 ||||費用の部",
                           "5020.000 2024/6/20||1010|現金|12,000||12,000",
                           "5020.000 |計|||12,000|0|12,000"};
        // Mended: a unit that wrote only a header is closed; the next unit has a sheet of its own.
        QTest::newRow("ledger: a unit of a header only, then another unit")
            << int(Book::Ledger)
            << QStringList{"fmiTANFRe", "2", "fmiTANTOe", "3", "fmiKMCFRe", "5020", "fmiKMCTOe", "5020"}
            << QList<int>{0, 0, 0}
            << QStringList{"# (2024) 第二農場",
                           "【 5020 種苗費 】 ||||費用の部",
                           "# (2024) 加工部門とその他",
                           "【 5020 種苗費 】 ||||費用の部",
                           "5020.000 2024/4/5||1010|現金|900||900",
                           "5020.000 |計|||900|0|900"};
    }
    // Runs one case on ledgerRows: the criteria pairs are set in order, the three choices are
    // made, the report is saved, and the saved sheets are compared as savedRows text.
    void printedRows() {
        QFETCH(int, book);
        QFETCH(QStringList, criteria);
        QFETCH(QList<int>, choices);
        QFETCH(QStringList, rows);
        LedgerFixture fx(Book(book), ledgerRows());
        for (qsizetype i = 0; i + 1 < criteria.size(); i += 2)
            fx.set(criteria[i], criteria[i + 1]);
        fx.choose("rgbZAN", choices[0]);
        fx.choose("rgbSND1", choices[1]);
        fx.choose("rgbSND2", choices[2]);
        fx.save();
        QVERIFY2(QFile::exists(fx.path()), qPrintable(fx.prompter.texts().join('|')));
        const QStringList got = savedRows(XlsxFile(fx.path()), Book(book));
        // The whole result is printed first, so that a mismatch can be read in full.
        if (got != rows) qWarning().noquote() << got.join("\n");
        QCOMPARE(got, rows);
    }

    // Under "実績あり" a date, description or memo range prints an account only when it has a line
    // to print: from a date on, its opening line or a posting; with a description or memo range, a
    // posting in the range. A memo TO of blanks is a range of empty memos. Fixture: the rows above
    // and V20 of 12/1, 5020 debit and cash credit of 300 with description 10 and memo "苗".
    void rangesPrintOnlyAccountsWithLines_data() {
        QTest::addColumn<QStringList>("criteria"); // field, text, field, text, …
        QTest::addColumn<QStringList>("rows");
        const QStringList unit1{"fmiTANFRe", "1", "fmiTANTOe", "1"};
        // V20 alone falls in the description and memo ranges, and only lines in range count toward
        // the balance. Cash runs 10,000 − 300 = 9,700, leaving April's and June's lines out.
        const QStringList inRange{"# (2024) 本店",
                                  "【 1010 現金 】 ||||資産の部",
                                  "1010.000 |開始残高|||||10,000",
                                  "1010.000 2024/12/1||5020|種苗費||300|9,700",
                                  "1010.000 |計|||0|300|9,700",
                                  "【 5020 種苗費 】 ||||費用の部",
                                  "5020.000 2024/12/1||1010|現金|300||300",
                                  "5020.000 |計|||300|0|300"};
        // From July, 5020's balance still counts June: 12,000 + 300 = 12,300. 4010/1 (米, April)
        // prints nothing, while 4010/4 and 4040 show V3's credits with 1010/001 as their counter.
        QTest::newRow("from July: income and expenses moved before it are left out")
            << (unit1 + QStringList{"fmiKMCFRe", "4010", "fmiKMCTOe", "5020", "fmiYMDFRe", "20240701",
                                    "fmiYMDTOe", "20241231"})
            << QStringList{"# (2024) 本店",
                           "【 4010 販売金額  ( 004 野菜 )  】 ||||収益の部",
                           "4010.004 2024/7/1||1010; 001|現金;小口現金||2,000|2,000",
                           "4010.004 |計|||0|2,000|2,000",
                           "【 4040 雑収入 】 ||||収益の部",
                           "4040.000 2024/7/1||1010; 001|現金;小口現金||1,000|1,000",
                           "4040.000 |計|||0|1,000|1,000",
                           "【 5020 種苗費 】 ||||費用の部",
                           "5020.000 2024/12/1||1010|現金|300||12,300",
                           "5020.000 |計|||300|0|12,300"};
        QTest::newRow("description range")
            << (unit1 + QStringList{"fmiTKCFRe", "10", "fmiTKCTOe", "10"}) << inRange;
        QTest::newRow("memo range") << (unit1 + QStringList{"fmiMEMFRe", "苗", "fmiMEMTOe", "苗"}) << inRange;
        // Only empty memos qualify, so 5020 shows its June line and not V20, whose memo is 苗.
        QTest::newRow("memo TO of blanks")
            << (unit1 + QStringList{"fmiKMCFRe", "5020", "fmiKMCTOe", "5020", "fmiMEMTOe", "  "})
            << QStringList{"# (2024) 本店", "【 5020 種苗費 】 ||||費用の部",
                           "5020.000 2024/6/20||1010|現金|12,000||12,000", "5020.000 |計|||12,000|0|12,000"};
    }
    // Adds V20 to ledgerRows and runs the general ledger with the default choices.
    void rangesPrintOnlyAccountsWithLines() {
        QFETCH(QStringList, criteria);
        QFETCH(QStringList, rows);
        // Builds one side of V20: 300 on the given account, with description 10 and memo 苗.
        const auto v20 = [](int kind, int account, const QString& name) {
            return voucherRow({.unit = 1,
                               .voucher = 20,
                               .side = kind,
                               .line = 1,
                               .date = 20241201,
                               .account = account,
                               .accountName = name,
                               .amount = 300,
                               .description = 10,
                               .memo = "苗"});
        };
        LedgerFixture fx(Book::Ledger, ledgerRows() + v20(1, 5020, "種苗費") + v20(2, 1010, "現金"));
        for (qsizetype i = 0; i + 1 < criteria.size(); i += 2)
            fx.set(criteria[i], criteria[i + 1]);
        fx.save();
        QVERIFY2(QFile::exists(fx.path()), qPrintable(fx.prompter.texts().join('|')));
        const QStringList got = savedRows(XlsxFile(fx.path()), Book::Ledger);
        if (got != rows) qWarning().noquote() << got.join("\n");
        QCOMPARE(got, rows);
    }

    // The data columns of the lines, the heading, the proposed file names; a header row is a copy
    // of the header pattern row and a line one of the line pattern row, wherever they land.
    void dataColumnsAndPatternRows() {
        // The proposed file names end in today's date as yyyyMMdd.
        const QString today = QDate::currentDate().toString("yyyyMMdd");
        {
            LedgerFixture fx(Book::Cash, ledgerRows());
            fx.set("fmiTANFRe", "1");
            fx.set("fmiTANTOe", "1");
            // With no opening lines, row 5 is V1, row 6 is V2, row 7 is the cash total and row 8
            // is petty cash's V3.
            fx.choose("rgbZAN", 1);
            fx.save();
            QCOMPARE(fx.prompter.saveRequests.value(0).fileName, "現金出納帳(2024)" + today + ".xlsx");
            XlsxFile book(fx.path());
            const QString s = book.sheetNames().value(0);
            // Joins the cells of one row, from one column letter to another; it handles single
            // letters only.
            const auto row = [&](int r, const QString& from, const QString& to) {
                QStringList out;
                for (QChar c = from[0]; c <= to[0]; c = QChar(c.unicode() + 1))
                    out << book.cell(s, c + QString::number(r)).value;
                return out.join('|');
            };
            QCOMPARE(book.cell(s, "A2").value, QStringLiteral("2024 年度"));
            QCOMPARE(book.cell(s, "F2").value, QStringLiteral("【 本店 】"));
            // Amounts in the data columns are zero-padded to eight digits, and a negative one
            // keeps its sign: with opening lines off, 5,000 − 12,000 gives -00007000 in the next
            // row.
            QCOMPARE(row(5, "I", "W"),
                     QStringLiteral(
                         "2024|01|本店|20240410|000001|00000|||4010|001|販売金額|米|00005000||00005000"));
            QCOMPARE(
                row(6, "I", "W"),
                QStringLiteral("2024|01|本店|20240620|000002|00000|||5020|000|種苗費|||00012000|-00007000"));
            // The total row keeps the year and unit, puts 計 after the key columns and leaves the
            // balance empty.
            QCOMPARE(row(7, "I", "W"), QStringLiteral("2024|01|||||計||||||00005000|00012000|"));
            QCOMPARE(row(8, "Q", "T"), QStringLiteral("9010|000|諸口|"));
        }
        // Covers units 1 and 2 and accounts 1010 to 9099, with the default choices and opening
        // lines.
        LedgerFixture fx(Book::Ledger, ledgerRows());
        fx.set("fmiTANFRe", "1");
        fx.set("fmiTANTOe", "2");
        fx.set("fmiKMCFRe", "1010");
        fx.set("fmiKMCTOe", "9099");
        fx.save();
        QCOMPARE(fx.prompter.saveRequests.value(0).fileName, "総勘定元帳(2024)" + today + ".xlsx");
        XlsxFile book(fx.path());
        const QString s = book.sheetNames().value(0);
        const auto row = [&](int r, const QString& from, const QString& to) {
            QStringList out;
            for (QChar c = from[0]; c <= to[0]; c = QChar(c.unicode() + 1))
                out << book.cell(s, c + QString::number(r)).value;
            return out.join('|');
        };
        QCOMPARE(book.cell(s, "E2").value, QStringLiteral("【 本店 】"));
        // Row 5 is 1010's header and row 6 its opening line. Data columns H to Z repeat year,
        // unit, unit name, account, sub-account, name and section on every row.
        QCOMPARE(row(6, "H", "Z"),
                 QStringLiteral("2024|01|本店|1010|000|現金||資産の部||||開始残高|||||||00010000"));
        QCOMPARE(
            row(7, "H", "Z"),
            QStringLiteral(
                "2024|01|本店|1010|000|現金||資産の部|20240410|000001|00000||4010|001|販売金額|米|00005000||00015000"));
        // Rows 7 and 8 hold V1 and V2, so the total is row 9. Its data balance is empty, while the
        // printed total shows 3,000.
        QCOMPARE(row(9, "H", "Z"),
                 QStringLiteral("2024|01|本店|1010|000|現金||資産の部||||計|||||00005000|00012000|"));
        // Row 10 is petty cash's header and row 11 its opening line, which carries the account and
        // sub-account names in M and N.
        QCOMPARE(row(11, "M", "N"), QStringLiteral("現金|小口現金"));
        // Unit 2: after 1030's total, 5020 prints its header alone and 9099's header follows it.
        const QString second = book.sheetNames().value(1);
        // In unit 2, 1030 fills rows 5 to 8 (header, opening of 0, V8's credit, total). 5020 has a
        // balance but no lines, so row 9 is its header alone.
        QCOMPARE(book.cell(second, "A9").value, QStringLiteral("【 5020 種苗費 】 "));
        QCOMPARE(book.cell(second, "A10").value, QStringLiteral("【 9099 家計外 】 "));
        // The headers must match the style of the first sheet's header cell A5, with A to D
        // merged.
        for (const char* header : {"A9", "A10"})
            QCOMPARE(book.cell(second, header).style, book.cell(s, "A5").style);
        QVERIFY(book.merges(second).contains("A9:D9") && book.merges(second).contains("A10:D10"));
        // Row 11 is 9099's line; it is styled like the first sheet's line in row 7 and is not
        // merged.
        QCOMPARE(book.cell(second, "A11").style, book.cell(s, "A7").style);
        QVERIFY(!book.merges(second).contains("A11:D11"));
    }

    // The criteria screens: the cash book's fixed account, its tab order and its F1, which does
    // nothing there; the general ledger's account fields, emptied by the voucher list.
    void criteriaScreens() {
        // The cash book fixes account 1010 in both range fields, read-only, with sub-accounts 0 to
        // 999.
        LedgerFixture cash(Book::Cash, ledgerRows());
        QCOMPARE(cash.screen->objectName(), QStringLiteral("AP2010FRM"));
        QCOMPARE(cash.screen->windowTitle(), QStringLiteral("現金出納帳"));
        const auto fields = [](const LedgerFixture& fx) {
            QStringList out;
            for (const char* f : {"fmiKMCFRe", "fmoKMCFRe", "fmiKMCTOe", "fmoKMCTOe", "fmiHKCFRe",
                                  "fmoHKCFRe", "fmiHKCTOe", "fmoHKCTOe"})
                out << fx.edit(f)->text();
            return out.join('|');
        };
        QCOMPARE(fields(cash), QStringLiteral("1010|現金|1010|現金|0||999|"));
        QVERIFY(cash.edit("fmiKMCFRe")->isReadOnly());
        // Focus starts at unit FROM, and Tab from unit TO skips the fixed accounts and goes to
        // date FROM.
        QCOMPARE(cash.focusName(), QStringLiteral("fmiTANFRe"));
        cash.edit("fmiTANTOe")->setFocus();
        cash.key(Qt::Key_Tab);
        QCOMPARE(cash.focusName(), QStringLiteral("fmiYMDFRe"));
        // Records that a modal search opened and closes it, so the test does not wait on it.
        bool searched = false;
        const auto closeSearch = [&searched](QWidget* w) {
            searched = true;
            w->close();
        };
        cash.edit("fmiKMCFRe")->setFocus();
        // The handler is armed before F1 so it is in place if a modal search opens. On the fixed
        // account none opens, and the short wait gives one the chance to.
        onModal(closeSearch);
        cash.key(Qt::Key_F1);
        QTest::qWait(20);
        QVERIFY(!searched);
        QCOMPARE(fields(cash), QStringLiteral("1010|現金|1010|現金|0||999|"));
        cash.edit("fmiYMDFRe")->setText("20240101");
        cash.set("fmiTANFRe", "1");
        cash.edit("fmiNENe")->setFocus();
        onModal(closeSearch);
        cash.key(Qt::Key_F1); // the voucher list
        QVERIFY(searched);
        // Closing the voucher list leaves the fixed account as it was, clears date FROM and puts
        // the focus there.
        QCOMPARE(fields(cash), QStringLiteral("1010|現金|1010|現金|0||999|"));
        QCOMPARE(cash.edit("fmiYMDFRe")->text(), QString());
        QCOMPARE(cash.screen->focusWidget()->objectName(), QStringLiteral("fmiYMDFRe"));

        LedgerFixture ledger(Book::Ledger, ledgerRows());
        QCOMPARE(ledger.screen->objectName(), QStringLiteral("AP3010FRM"));
        // The general ledger starts with every account field empty, and Tab from unit TO goes to
        // account FROM.
        QCOMPARE(fields(ledger), QStringLiteral("|||||||"));
        ledger.edit("fmiTANTOe")->setFocus();
        ledger.key(Qt::Key_Tab);
        QCOMPARE(ledger.focusName(), QStringLiteral("fmiKMCFRe"));
        ledger.set("fmiKMCFRe", "1010");
        ledger.set("fmiTANFRe", "1");
        ledger.edit("fmiNENe")->setFocus();
        onModal(closeSearch);
        // On the ledger, the voucher list clears account FROM, keeps unit TO and moves the focus
        // to account FROM.
        ledger.key(Qt::Key_F1);
        QCOMPARE(ledger.edit("fmiKMCFRe")->text(), QString());
        QCOMPARE(ledger.edit("fmiTANTOe")->text(), QStringLiteral("1"));
        QCOMPARE(ledger.screen->focusWidget()->objectName(), QStringLiteral("fmiKMCFRe"));
    }

    // F1 on a code field with a pick moves the focus on as the ledger's searches say: from the
    // sub-account TO past the dates to the description FROM.
    void searchPickMovesTheFocusOn_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("column"); // of the search's grid, and the value picked there
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("next");
        QTest::newRow("unit TO") << "fmiTANTOe"
                                 << "会計単位"
                                 << "1"
                                 << "fmiKMCFRe";
        QTest::newRow("sub-account TO") << "fmiHKCTOe"
                                        << "補助科目"
                                        << "1"
                                        << "fmiTKCFRe";
    }
    // Arms the pick in the search grid before F1, then uses QTRY_COMPARE because the focus moves
    // only after the search closes.
    void searchPickMovesTheFocusOn() {
        QFETCH(QString, field);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, next);
        LedgerFixture fx(Book::Ledger, ledgerRows());
        fx.set("fmiKMCTOe", "1010");
        fx.edit(field)->setFocus();
        pickInSearch(column, value);
        fx.key(Qt::Key_F1);
        QCOMPARE(fx.edit(field)->text(), value);
        QTRY_COMPARE(fx.focusName(), next);
    }

    // Both books printed by the real LibreOffice, their page breaks read back from the PDF. Cash
    // book: a page takes at most 13 lines and totals, and a group's opening line may stand as the
    // 14th row. General ledger: a line or total starts a new page above 70 page lines (a header
    // counts 4, a line 6) and repeats the account header; a group starts one above 66.
    void printedPageBreaks() {
        // Skips unless both programs can be found on the path.
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("LibreOffice or poppler-utils are not installed");
        // Lines of 1010/0 on 1 May, then of 1010/1 on 2 May, each a voucher of its own.
        const auto lines = [](int first, int second) {
            // Unit 1 cash opens at 10,000. The first vouchers post 100 to 1010/0 on 1 May and the
            // rest post 100 to 1010/1 on 2 May, one voucher each.
            TableRows s = balanceRows({{2024, 1, 1010, 0, 10000}});
            for (int v = 1; v <= first + second; ++v)
                s += line(1, v, v <= first ? 20240501 : 20240502, 1, 1, 1010, v <= first ? 0 : 1, "現金",
                          "小口現金", 100);
            return s;
        };
        // Runs unit 1, account 1010, into a PDF through the printer answer and sums each page up:
        // openings, the lines of each date, totals and sub-account headers. A page missing the
        // year or unit heading gets "no heading" ahead of its summary.
        const auto pages = [](Book book, const TableRows& rows) {
            LedgerFixture fx(book, rows);
            fx.set("fmiTANFRe", "1");
            fx.set("fmiTANTOe", "1");
            fx.set("fmiKMCFRe", "1010");
            fx.set("fmiKMCTOe", "1010");
            const Prompter::PrinterChoice toFile = printToFile(fx.path(QStringLiteral("book.pdf")));
            fx.prompter.printers << toFile;
            fx.next();
            QStringList out;
            for (const QString& page : pdfPages(toFile.fileName)) {
                if (!page.contains(QStringLiteral("2024 年度")) ||
                    !page.contains(QStringLiteral("【 本店 】")))
                    out << "no heading";
                out << QStringLiteral("%1 opening, %2+%3 lines, %4 total, %5 header")
                           .arg(page.count(QStringLiteral("開始残高")))
                           .arg(page.count(QStringLiteral("2024/5/1")))
                           .arg(page.count(QStringLiteral("2024/5/2")))
                           .arg(page.count(QStringLiteral("計")))
                           .arg(page.count(QStringLiteral("( 001")));
            }
            return out;
        };
        // Cash with 11 + 14 lines: page 1 holds the cash opening, 11 lines and the total (13
        // rows), plus petty cash's opening as the 14th row. Page 2 takes 13 lines, and page 3 the
        // last line and the total.
        QCOMPARE(pages(Book::Cash, lines(11, 14)), (QStringList{"2 opening, 11+0 lines, 1 total, 0 header",
                                                                "0 opening, 0+13 lines, 0 total, 0 header",
                                                                "0 opening, 0+1 lines, 1 total, 0 header"}));
        // Ledger with 9 + 12 lines: page 1 ends with 1010/0's total, and petty cash starts a new
        // page with its header and opening. Its 12th line and total move to page 3 under a
        // repeated header.
        QCOMPARE(pages(Book::Ledger, lines(9, 12)), (QStringList{"1 opening, 9+0 lines, 1 total, 0 header",
                                                                 "1 opening, 0+11 lines, 0 total, 1 header",
                                                                 "0 opening, 0+1 lines, 1 total, 1 header"}));
    }

    // A general ledger of thousands of lines, written out while it is filled, reads back whole: both
    // account headers with their merges, every line with its counter account as the voucher's other
    // line stores it. Unit 1: 2,100 vouchers of a debit to 5110 (stored as "種苗費") and a credit to 1010.
    void longLedgerReadBack() {
        // 2,100 vouchers of two lines each make 4,200 lines.
        TableRows rows;
        for (int v = 1; v <= 2100; ++v)
            rows += bookVoucher(1, v, 20240401, 1, 1);
        LedgerFixture fx(Book::Ledger, rows);
        fx.save();
        XlsxFile book(fx.path());
        const QString sheet = book.sheetNames().value(0);
        const QHash<QString, QString> cells = book.values(sheet);
        const QStringList merges = book.merges(sheet);
        QStringList headers;
        int lines = 0;
        // Rows 5 to 4299 cover both accounts' headers, openings, 4,200 lines and totals.
        for (int row = 5; row < 4300; ++row) {
            const QString at = QString::number(row);
            if (cells.value("A" + at).startsWith(QStringLiteral("【 "))) {
                // left(6) keeps the bracket, the space and the four-digit code, for example "【
                // 1010".
                headers << cells.value("A" + at).left(6);
                QVERIFY2(merges.contains("A" + at + ":D" + at), qPrintable(at));
            }
            // Only posting rows have a voucher number in Q, so header, opening and total rows are
            // skipped here.
            if (cells.value("Q" + at).isEmpty()) continue;
            ++lines;
            // K is the row's own account, while T and V hold its counter account's code and name
            // as the other line stores them.
            const bool cash = cells.value("K" + at) == QStringLiteral("1010");
            QCOMPARE(cells.value("T" + at), cash ? QStringLiteral("5110") : QStringLiteral("1010"));
            QCOMPARE(cells.value("V" + at), cash ? QStringLiteral("種苗費") : QStringLiteral("現金"));
        }
        QCOMPARE(headers, (QStringList{"【 1010", "【 5110"}));
        QCOMPARE(lines, 4200);
    }

    // The general ledger's last balance of an account is the trial balance's closing balance of it,
    // in every class, closing adjustments (6) and an account of no class (0) too: the account opens
    // at 100 and takes one line of 30 on either side against 1030. A sub-account moves as its
    // account row's class says, whatever class its own row has.
    void lastBalanceIsTheTrialBalancesClosing_data() {
        QTest::addColumn<int>("account");
        QTest::addColumn<int>("sub");
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("closing");
        // The expected closings start from 100 ± 30. Classes 1, 5, 6 and 0 rise on a debit (130)
        // and fall on a credit (70); classes 2, 3 and 4 go the other way. 2030/1 follows 2030's
        // class 2, although its own row says class 1.
        const struct {
            const char* name;
            int account, sub;
            const char* debit;
            const char* credit;
        } accounts[] = {{"1 当座預金", 1020, 0, "130", "70"},
                        {"2 支払手形", 2010, 0, "70", "130"},
                        {"3 元入金", 3010, 0, "70", "130"},
                        {"4 家事消費金額", 4020, 0, "70", "130"},
                        {"5 租税公課", 5010, 0, "130", "70"},
                        {"6 期首農産物棚卸高", 6010, 0, "130", "70"},
                        {"6 期末農産物棚卸高", 6020, 0, "130", "70"},
                        {"0 区分なし", 8000, 0, "130", "70"},
                        {"2 借入金, a sub-account of class 1", 2030, 1, "70", "130"}};
        for (const auto& a : accounts) {
            QTest::addRow("%s, debit", a.name) << a.account << a.sub << int(Debit) << QString(a.debit);
            QTest::addRow("%s, credit", a.name) << a.account << a.sub << int(Credit) << QString(a.credit);
        }
    }
    void lastBalanceIsTheTrialBalancesClosing() {
        QFETCH(int, account);
        QFETCH(int, sub);
        QFETCH(int, side);
        QFETCH(QString, closing);
        // Account 8000 is added with class 0, and 2030/1 with class 1. The counter line on 1030
        // takes the other side: 3 − side turns 1 into 2 and 2 into 1.
        const TableRows rows = accountRows({{8000, 0, "区分なし", {}, 0}, {2030, 1, "農協", {}, 1}}) +
                               balanceRows({{2024, 1, account, sub, 100}}) +
                               line(1, 1, 20240601, side, 1, account, sub, "勘定", {}, 30) +
                               line(1, 1, 20240601, 3 - side, 1, 1030, 0, QStringLiteral("普通預金"), {}, 30);
        // Runs both reports directly, without a screen; the trial balance's template is placed
        // too, and its save path is queued.
        EngineFixture fx(rows, QStringLiteral("AP3010XL"));
        placeTemplate(fx.root, QStringLiteral("AP4010XL"));
        const QString trialPath = fx.out.filePath(QStringLiteral("trial.xlsx"));
        fx.prompter.fileNames << trialPath;
        // A sub of 0 leaves the sub-account range at its default; any other sub narrows both
        // reports to that sub-account.
        const zepu::data::CodeRange accountRange{account, account},
            subRange = sub == 0 ? zepu::data::CodeRange{} : zepu::data::CodeRange{sub, sub};

        zepu::reports::LedgerCriteria ledgerCriteria;
        ledgerCriteria.year = 2024;
        ledgerCriteria.unit = {1, 1};
        ledgerCriteria.account = accountRange;
        ledgerCriteria.sub = subRange;
        zepu::reports::LedgerBook ledger(zepu::reports::LedgerBook::Kind::GeneralLedger, ledgerCriteria);
        QCOMPARE(
            zepu::reports::runReport(ledger, zepu::reports::OutputChoice::Workbook, "2024", fx.display()),
            zepu::reports::RunOutcome::Done);
        const QStringList ledgerRows = savedRows(XlsxFile(fx.path()), Book::Ledger);
        QVERIFY2(ledgerRows.last().contains(QStringLiteral("|計|")), qPrintable(ledgerRows.join('\n')));
        // Field 6 of the total row is the balance: "2030.000 |計|||5,000|20,000|65,000" splits to
        // 65,000 there.
        QCOMPARE(ledgerRows.last().split('|').value(6), closing);

        // The trial balance is made over the same year, unit, account and sub-account ranges, with
        // subAccountMode on.
        const auto trial = zepu::reports::makeTrialBalance({.year = 2024,
                                                            .yearText = "2024",
                                                            .unit = {1, 1},
                                                            .account = accountRange,
                                                            .sub = subRange,
                                                            .subAccountMode = true});
        QCOMPARE(
            zepu::reports::runReport(*trial, zepu::reports::OutputChoice::Workbook, "2024", fx.display()),
            zepu::reports::RunOutcome::Done);
        const XlsxFile trialBook(trialPath);
        // Row 5 is the class heading, row 6 the account's row; F its closing balance.
        QCOMPARE(trialBook.cell(trialBook.sheetNames().value(0), "F6").value, closing);
    }

    // The statement walks the ledger index under the report range's key: its lines are not sorted,
    // and no index is built on every run. A database made without those indexes gets them on its
    // first run.
    void statementNeedsNoSort() {
        // Drops both indexes before the run; the plan read afterwards names them again, so the run
        // recreated them.
        LedgerFixture fx(Book::Ledger, ledgerRows());
        zepu::data::DataModule& dml = zepu::data::DataModule::instance();
        dml.exec(QStringLiteral("DROP INDEX AKAIA_LEDGER"));
        dml.exec(QStringLiteral("DROP INDEX WAZ1010A_KEY"));
        fx.save();
        QVERIFY(QFile::exists(fx.path()));
        zepu::reports::LedgerCriteria criteria;
        criteria.year = 2024;
        const zepu::reports::LedgerBook ledger(zepu::reports::LedgerBook::Kind::GeneralLedger, criteria);
        // SQLite's EXPLAIN QUERY PLAN returns one row per step, with its text in column 3. TEMP
        // B-TREE marks a sort, and AUTOMATIC marks an index built for that query alone.
        QSqlQuery plan =
            dml.execForward(QStringLiteral("EXPLAIN QUERY PLAN ") + ledger.querySql(), ledger.queryValues());
        QStringList steps;
        while (plan.next())
            steps << plan.value(3).toString();
        const QString text = steps.join('\n');
        QVERIFY2(!text.contains(QStringLiteral("TEMP B-TREE")) && !text.contains(QStringLiteral("AUTOMATIC")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("AKAIA_LEDGER")) &&
                     text.contains(QStringLiteral("WAZ1010A_KEY")),
                 qPrintable(text));
    }
};
ZEPU_TEST_CLASS(LedgerBookTest)

#include "LedgerBookTest.moc"
