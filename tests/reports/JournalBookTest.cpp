#include "BookFixture.h"
#include "FakeOffice.h"
#include "XlsxFile.h"

#include "support/TestMain.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zepu::test;
using zepu::platform::Prompter;

namespace {

// Unit 1: voucher 1 of 5 April (a debit and a credit), voucher 2 of 1 April (three debits, a credit),
// voucher 3 with a sub-account on its debit line; units 2 and 3 one voucher each; vouchers 9 to 12
// of unit 1 in 2025 with the memos "か", "a'b", "ｚ" and none.
TableRows smallBook() {
    const auto cash = [](int voucher, const QString& memo) {
        return voucherRow({.year = 2025,
                           .voucher = voucher,
                           .account = 1010,
                           .accountName = QStringLiteral("現金"),
                           .amount = 1000,
                           .memo = memo});
    };
    return bookVoucher(1, 1, 20240405, 1, 1) + bookVoucher(1, 2, 20240401, 3, 1) +
           voucherRows({.voucher = 3,
                        .lines = {{.side = Debit,
                                   .account = 1010,
                                   .sub = 1,
                                   .accountName = QStringLiteral("現金"),
                                   .subName = QStringLiteral("小口現金"),
                                   .amount = 500},
                                  {.side = Credit,
                                   .account = 5110,
                                   .accountName = QStringLiteral("種苗費"),
                                   .amount = 500}}}) +
           bookVoucher(2, 1, 20240410, 1, 1) + bookVoucher(3, 1, 20240410, 1, 1) +
           cash(9, QStringLiteral("か")) + cash(10, QStringLiteral("a'b")) + cash(11, QStringLiteral("ｚ")) +
           cash(12, {});
}

QString withoutCr(QString s) {
    return s.remove(QLatin1Char('\r'));
}

// The detail rows of a saved sheet as "voucher:D" (debit), "voucher:C" (credit) or "voucher:計".
QStringList detailRows(const XlsxFile& book, const QString& sheet) {
    QStringList out;
    for (int row = 5;; ++row) {
        const QString voucher = book.cell(sheet, QStringLiteral("N%1").arg(row)).value;
        const QString total = book.cell(sheet, QStringLiteral("B%1").arg(row)).value;
        if (total == QStringLiteral("計")) {
            out << QStringLiteral("計");
            continue;
        }
        if (voucher.isEmpty()) return out;
        const bool debit = !book.cell(sheet, QStringLiteral("R%1").arg(row)).value.isEmpty();
        out << QStringLiteral("%1:%2").arg(voucher.toInt()).arg(debit ? "D" : "C");
    }
}

struct SavingFixture : JournalBookFixture {
    QTemporaryDir out;
    explicit SavingFixture(const TableRows& rows = smallBook()) : JournalBookFixture(rows) {
        set("fmiNENe", "2024");
        choose("rgbPRT", 1);
    }
    QString path(const QString& name = QStringLiteral("book.xlsx")) const { return out.filePath(name); }
    // Confirms a run that saves under `name` (nothing: the dialog is cancelled).
    void save(const QString& name = QStringLiteral("book.xlsx")) {
        if (!name.isEmpty()) prompter.fileNames << path(name);
        next();
    }
};

} // namespace

class JournalBookTest : public QObject {
    Q_OBJECT
private slots:
    // The book saved and read back: one sheet per accounting unit, print titles on each, the heading,
    // the display and data columns of the lines, the total line only under a voucher of three or
    // more lines, sub-accounts in two lines of one cell, nothing carried from the first detail row.
    void savedBookReadBack() {
        SavingFixture fx;
        fx.save();
        QCOMPARE(fx.prompter.texts().first(), QStringLiteral("印刷してもよいですか？"));
        QCOMPARE(fx.prompter.saveRequests.value(0).fileName,
                 QStringLiteral("仕訳帳(2024)%1.xlsx").arg(QDate::currentDate().toString("yyyyMMdd")));
        QCOMPARE(fx.screen->messageLine(), QStringLiteral("無指定は全件対象となります"));
        QCOMPARE(fx.edit("fmiNENe")->text(), QStringLiteral("2024"));
        XlsxFile book(fx.path());
        const QStringList sheets{"(2024) 本店", "(2024) 第二農場", "(2024) 加工部門とその他"};
        QCOMPARE(book.sheetNames(), sheets);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(book.definedName("_xlnm.Print_Titles", i), "'" + sheets[i] + "'!$1:$4");
        const QString s = sheets[0];
        QCOMPARE(detailRows(book, s).join(" "), QStringLiteral("1:D 1:C 2:D 2:D 2:D 2:C 計 3:D 3:C"));
        const auto cell = [&](const char* a) { return withoutCr(book.cell(s, QLatin1String(a)).value); };
        QCOMPARE(cell("A2"), QStringLiteral("2024 年度"));
        QCOMPARE(cell("G2"), QStringLiteral("【 本店 】"));
        QCOMPARE(cell("J3"), QStringLiteral("税"));
        QCOMPARE(cell("A5"), QStringLiteral("      000001\n2024/4/5"));
        QCOMPARE(cell("B5"), QStringLiteral("種の購入"));
        QCOMPARE(cell("C5"), QStringLiteral("5110"));
        QCOMPARE(cell("D5"), QStringLiteral("種苗費"));
        QCOMPARE(cell("E5"), QStringLiteral("1,000"));
        QCOMPARE(cell("J5"), QStringLiteral("10%"));
        const QStringList data{"2024",     "01",   "本店", "000001", "20240405", "00000",
                               "種の購入", "5110", "000",  "種苗費", ""};
        for (int c = 0; c < data.size(); ++c)
            QCOMPARE(book.cell(s, QStringLiteral("%1%2").arg(QChar('K' + c)).arg(5)).value, data[c]);
        QCOMPARE(cell("Z5"), QStringLiteral("00001000"));
        QCOMPARE(cell("AB5"), QStringLiteral("10%"));
        // The credit line: its own columns, none of the debit line's above it.
        QCOMPARE(cell("C6"), QString());
        QCOMPARE(cell("E6"), QString());
        QCOMPARE(cell("R6"), QString());
        QCOMPARE(cell("F6"), QStringLiteral("1010"));
        QCOMPARE(cell("G6"), QStringLiteral("現金"));
        QCOMPARE(cell("H6"), QStringLiteral("1,000"));
        QCOMPARE(cell("V6"), QStringLiteral("1010"));
        QCOMPARE(cell("J6"), QString()); // tax code 0 has no name
        // Voucher 2's total line.
        QCOMPARE(cell("E11"), QStringLiteral("3,000"));
        QCOMPARE(cell("H11"), QStringLiteral("1,000"));
        QCOMPARE(cell("Q11"), QStringLiteral("計"));
        QCOMPARE(cell("Z11"), QStringLiteral("00003000"));
        QCOMPARE(cell("N11"), QString());
        // Voucher 3: account and sub-account in two lines.
        QCOMPARE(cell("C12"), QStringLiteral("1010\n  001"));
        QCOMPARE(cell("D12"), QStringLiteral("現金\n小口現金"));
        QCOMPARE(cell("S12"), QStringLiteral("001"));
        QCOMPARE(cell("U12"), QStringLiteral("小口現金"));
        QCOMPARE(detailRows(book, sheets[2]), (QStringList{"1:D", "1:C"}));
        QCOMPARE(book.cell(sheets[2], "G2").value, QStringLiteral("【 加工部門とその他の長い名前 】"));
    }

    // What a run selects: the rows of the saved book's first sheet.
    void selection_data() {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QStringList>("criteria"); // field, text, field, text, …
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("date order") << "2024" << QStringList{"fmiTANFRe", "1", "fmiTANTOe", "1"} << 1
                                    << QStringList{"2:D", "2:D", "2:D", "2:C", "計",
                                                   "3:D", "3:C", "1:D", "1:C"};
        // A debit range lists debit lines only; a voucher of three of them still gets its total.
        QTest::newRow("debit account range")
            << "2024" << QStringList{"fmiKMC1FRe", "5110", "fmiKMC1TOe", "5110"} << 0
            << QStringList{"1:D", "2:D", "2:D", "2:D", "計"};
        QTest::newRow("credit sub-account range")
            << "2024"
            << QStringList{"fmiKMC1FRe", "1010", "fmiKMC1TOe", "1010", "fmiHKC1FRe", "1", "fmiHKC1TOe", "1"}
            << 0 << QStringList{"3:D"};
        QTest::newRow("amount range")
            << "2024" << QStringList{"fmiKINFRe", "1", "fmiKINTOe", "500"} << 0 << QStringList{"3:D", "3:C"};
        // Mended: memo bounds are bound values in the database's order, quotes and all.
        QTest::newRow("memo between あ and Ａ")
            << "2025" << QStringList{"fmiMEMFRe", "あ", "fmiMEMTOe", "Ａ"} << 0 << QStringList{"9:D"};
        QTest::newRow("memo with a quote")
            << "2025" << QStringList{"fmiMEMFRe", "a'b", "fmiMEMTOe", "a'b"} << 0 << QStringList{"10:D"};
        // A TO of blanks is a range of empty memos, not no range.
        QTest::newRow("memo TO of blanks")
            << "2025" << QStringList{"fmiMEMTOe", "  "} << 0 << QStringList{"12:D"};
    }
    void selection() {
        QFETCH(QString, year);
        QFETCH(QStringList, criteria);
        QFETCH(int, order);
        QFETCH(QStringList, rows);
        SavingFixture fx;
        fx.set("fmiNENe", year);
        for (qsizetype i = 0; i + 1 < criteria.size(); i += 2)
            fx.set(criteria[i], criteria[i + 1]);
        fx.choose("rgbJUN", order);
        fx.save();
        QVERIFY2(QFile::exists(fx.path()), qPrintable(fx.prompter.texts().join('|')));
        XlsxFile book(fx.path());
        QCOMPARE(detailRows(book, book.sheetNames().first()), rows);
    }

    // Under tax setting 2 the tax column and its headings are empty.
    void taxSettingTwoLeavesTaxOut() {
        SavingFixture fx(smallBook() + "UPDATE ACN1A SET AGZFG=2 WHERE AGTYP=3;");
        fx.save();
        XlsxFile book(fx.path());
        const QString s = book.sheetNames().first();
        for (const char* a : {"J3", "AB4", "J5", "AB5"})
            QCOMPARE(book.cell(s, QLatin1String(a)).value, QString());
        QCOMPARE(book.cell(s, "E5").value, QStringLiteral("1,000"));
    }

    // Mended: a voucher's totals are 64-bit money, also past the 32 bits of the old counters.
    void totalsBeyondThirtyTwoBits() {
        TableRows rows = bookVoucher(1, 1, 20240401, 0, 1);
        for (int line = 1; line <= 25; ++line)
            rows += voucherRow(
                {.line = line, .account = 1010, .accountName = QStringLiteral("現金"), .amount = 99999999});
        SavingFixture fx(rows);
        fx.save();
        XlsxFile book(fx.path());
        const QString s = book.sheetNames().first();
        QCOMPARE(book.cell(s, "B31").value, QStringLiteral("計"));
        QCOMPARE(book.cell(s, "E31").value, QStringLiteral("2,499,999,975"));
        QCOMPARE(book.cell(s, "Z31").value, QStringLiteral("2499999975"));
    }

    // Nothing selected: said so, and neither printer nor save dialog is asked for.
    void nothingSelectedSaysSo() {
        SavingFixture fx;
        fx.set("fmiNENe", "2030");
        fx.save();
        QVERIFY(fx.prompter.texts().contains(QStringLiteral("該当するデータがありません")));
        QVERIFY(fx.prompter.saveRequests.isEmpty());
    }

    // Cancelling the save dialog, the printer choice or the progress writes and prints nothing; the
    // next run starts afresh.
    void cancelledRunsWriteNothing() {
        SavingFixture fx;
        RecordingShell shell;
        fx.save(QString());
        QCOMPARE(fx.prompter.saveRequests.size(), 1);
        QVERIFY(QDir(fx.out.path()).isEmpty());

        fx.choose("rgbPRT", 0);
        fx.next(); // no printer chosen
        QVERIFY(shell.commands.isEmpty());

        fx.choose("rgbPRT", 1);
        fx.prompter.progressTexts.clear();
        fx.prompter.cancelAtProgress = 2;
        fx.save();
        QCOMPARE(fx.prompter.progressTexts.size(), 2);
        QCOMPARE(fx.prompter.progressTexts.first(), QStringLiteral("1件目を処理しました"));
        QCOMPARE(fx.prompter.saveRequests.size(), 1);
        QVERIFY(QDir(fx.out.path()).isEmpty());

        fx.prompter.cancelAtProgress = 0;
        fx.prompter.fileNames.clear();
        fx.save();
        XlsxFile book(fx.path());
        QCOMPARE(book.sheetNames().size(), 3);
        QCOMPARE(detailRows(book, book.sheetNames().first()).size(), 9);
    }

    // The progress display ends before the save dialog or the printer choice opens, its last count
    // that of the vouchers.
    void progressEndsBeforeTheOutputDialog_data() {
        QTest::addColumn<int>("output"); // rgbPRT
        QTest::newRow("save") << 1;
        QTest::newRow("print") << 0;
    }
    void progressEndsBeforeTheOutputDialog() {
        QFETCH(int, output);
        SavingFixture fx;
        fx.choose("rgbPRT", output);
        fx.next();
        QCOMPARE(fx.prompter.progressAtDialogs, QList<bool>{false});
        QCOMPARE(fx.prompter.progressTexts.last(), QStringLiteral("5件目を処理しました"));
    }

    // A failed run shows its error, leaves nothing behind and waits in the confirmation: F12 returns
    // to the criteria, and the next run is whole.
    void failedRunLeavesNothing() {
        SavingFixture fx;
        fx.root.exec("ALTER TABLE AKTNA RENAME TO AKTNA_GONE");
        fx.save();
        QVERIFY(!QFile::exists(fx.path()));
        QVERIFY(fx.prompter.saveRequests.isEmpty());
        QVERIFY(fx.screen->functionButton(12)->isEnabled());
        fx.key(Qt::Key_F12);
        QCOMPARE(fx.screen->messageLine(), QStringLiteral("無指定は全件対象となります"));
        fx.root.exec("ALTER TABLE AKTNA_GONE RENAME TO AKTNA");
        fx.enter("fmiMEMTOe", {}); // F13 would read the F12 stored last and clear the criteria
        XlsxFile book(fx.path());
        QCOMPARE(detailRows(book, book.sheetNames().first()).size(), 9);
    }

    // A unit of 40 lines printed by the real LibreOffice: three pages of 14 lines, each under the
    // year and unit heading.
    void printedPagesRepeatTheHeading() {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("LibreOffice or poppler-utils are not installed");
        TableRows rows;
        for (int v = 1; v <= 20; ++v)
            rows += bookVoucher(1, v, 20240401, 1, 1);
        SavingFixture fx(rows);
        fx.choose("rgbPRT", 0);
        const Prompter::PrinterChoice toFile = printToFile(fx.path(QStringLiteral("book.pdf")));
        fx.prompter.printers << toFile;
        fx.next();
        QVERIFY2(QFile::exists(toFile.fileName), qPrintable(fx.prompter.texts().join('|')));
        const auto run = [](const QStringList& arguments) {
            QProcess p;
            p.start(QStringLiteral("pdftotext"), arguments);
            p.waitForFinished(60000);
            return QString::fromUtf8(p.readAllStandardOutput());
        };
        const QString all = run({toFile.fileName, QStringLiteral("-")});
        QCOMPARE(all.count(QChar('\f')), 3);
        const QStringList pages = all.split(QChar('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 3);
        const QList<int> lines{14, 14, 12};
        for (int p = 0; p < 3; ++p) {
            QVERIFY2(pages[p].contains(QStringLiteral("2024 年度")), qPrintable(pages[p]));
            QVERIFY(pages[p].contains(QStringLiteral("【 本店 】")));
            QCOMPARE(pages[p].count(QStringLiteral("2024/4/1")), lines[p]);
        }
    }

    // A sheet of thousands of rows is written out while it is filled: saved, it reads back whole and
    // in order, the sheet after it too. Unit 1: 1,500 vouchers of two debits and a credit (6,000
    // detail rows with their totals), voucher 1,000 with a memo; the date and voucher cell starts
    // with blanks, which a cell written out keeps.
    void longSheetReadBack() {
        TableRows rows = bookVoucher(2, 1, 20240402, 1, 1);
        QStringList expected;
        for (int v = 1; v <= 1500; ++v) {
            rows += bookVoucher(1, v, 20240401, 2, 1, v == 1000 ? QStringLiteral("肥料 4月分") : QString());
            expected << QStringLiteral("%1:D").arg(v) << QStringLiteral("%1:D").arg(v)
                     << QStringLiteral("%1:C").arg(v) << QStringLiteral("計");
        }
        SavingFixture fx(rows);
        fx.save();
        XlsxFile book(fx.path());
        QCOMPARE(book.sheetNames(), (QStringList{"(2024) 本店", "(2024) 第二農場"}));
        const QHash<QString, QString> cells = book.values("(2024) 本店");
        QStringList found;
        for (int row = 5; row < 5 + expected.size() + 2; ++row) {
            const QString at = QString::number(row);
            if (cells.value("B" + at) == QStringLiteral("計")) {
                found << QStringLiteral("計");
            } else if (!cells.value("N" + at).isEmpty()) {
                found << QStringLiteral("%1:%2")
                             .arg(cells.value("N" + at).toInt())
                             .arg(cells.value("R" + at).isEmpty() ? "C" : "D");
            }
        }
        QCOMPARE(found, expected);
        QCOMPARE(cells.value("A2"), QStringLiteral("2024 年度"));
        QCOMPARE(withoutCr(cells.value("A5")), QStringLiteral("      000001\n2024/4/1"));
        const int row1000 = 5 + 999 * 4;
        QCOMPARE(withoutCr(cells.value(QStringLiteral("A%1").arg(row1000))),
                 QStringLiteral("      001000\n2024/4/1"));
        QCOMPARE(cells.value(QStringLiteral("I%1").arg(row1000)), QStringLiteral("肥料 4月分"));
        QCOMPARE(cells.value(QStringLiteral("AA%1").arg(row1000 + 2)), QStringLiteral("肥料 4月分"));
        QCOMPARE(cells.value(QStringLiteral("E%1").arg(row1000 + 3)), QStringLiteral("2,000"));
        QCOMPARE(cells.value(QStringLiteral("Z%1").arg(row1000 + 3)), QStringLiteral("00002000"));
        QVERIFY(book.sheet("(2024) 本店")
                    .child("sheetViews")
                    .child("sheetView")
                    .attribute("tabSelected")
                    .as_bool());
        QCOMPARE(detailRows(book, "(2024) 第二農場"), (QStringList{"1:D", "1:C"}));
    }
};
ZEPU_TEST_CLASS(JournalBookTest)

#include "JournalBookTest.moc"
