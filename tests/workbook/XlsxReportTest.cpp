/*
 * Behaviour tests of XlsxReport through saved files. initTestCase fills the sample once with
 * fillSample and 50 detail rows, saves it into dir_ and keeps an XlsxFile of it in file_, which
 * the slots up to readBackClearedAndTwoLineCells only read. The slots after that build their own
 * reports from the sample template, mostly through startSample, and save into dir_ under their own
 * file names. errorOf turns an AppError into its text, so a refused call can be checked for an
 * error and, where it matters, for the name in it.
 */
#include "SampleReport.h"
#include "XlsxFile.h"

#include "platform/AppError.h"
#include "support/ScriptedPrompter.h"
#include "support/TestMain.h"
#include "workbook/XlsxReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <limits>
#include <sys/resource.h>

using zepu::AppError;
using zepu::test::ScriptedPrompter;
using zepu::test::XlsxFile;
using zepu::workbook::XlsxReport;
using namespace zepu::test;

namespace {
// A file that cannot be opened reads as empty bytes.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A new workbook from the sample template, writing on a copy of the sheet.
void startSample(XlsxReport& report, const QString& sheet) {
    report.setFileName(sampleTemplate());
    report.startFile();
    // startFile must come before pageBegin; the page then writes on a copy of the named template
    // sheet.
    report.pageBegin(sheet);
}

// Runs the call and gives the text of the AppError it throws, or nothing.
QString errorOf(const std::function<void()>& call) {
    // Only AppError is caught; anything else thrown leaves the slot. No throw gives an empty text,
    // so callers check isEmpty.
    try {
        call();
    } catch (const AppError& e) {
        return e.text();
    }
    return {};
}
} // namespace

class XlsxReportTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString saved_;
    ScriptedPrompter* prompter_ = nullptr;
    // Read back once in initTestCase; QtTest runs initTestCase before any other slot, so the slots
    // that use it find it there.
    std::unique_ptr<XlsxFile> file_;

private slots:
    // The sample filled as the reports fill it, saved and read back.
    void initTestCase() {
        // The template must already be at the path the build gave; everything below depends on it.
        QVERIFY(QFile::exists(sampleTemplate()));
        saved_ = dir_.filePath(QStringLiteral("仕訳帳.xlsx"));
        XlsxReport report;
        fillSample(report, 50);
        report.saveFile(saved_);
        file_ = std::make_unique<XlsxFile>(saved_);
        // Nothing but the workbook is in dir_ after saving, so saveFile left no working file
        // beside it.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("仕訳帳.xlsx")});
    }

    void onlyTheBegunSheetsWithValidUniqueNames() {
        // Only begun sheets are saved, in the order begun, and not the template sheets themselves;
        // exactly one of them is selected, the first.
        QCOMPARE(file_->sheetNames(), (QStringList{sampleFirstSheet, sampleSecondSheet, sampleSumSheet}));
        int selected = 0;
        for (const QString& name : file_->sheetNames())
            selected +=
                file_->sheet(name).child("sheetViews").child("sheetView").attribute("tabSelected").as_bool();
        QCOMPARE(selected, 1);
        QVERIFY(file_->sheet(sampleFirstSheet)
                    .child("sheetViews")
                    .child("sheetView")
                    .attribute("tabSelected")
                    .as_bool());
    }

    void printTitlesOnEverySheet() {
        const QStringList names = file_->sheetNames();
        // Print titles were set once, on the first page, yet each sheet has its own local name
        // under its index, with rows $1:$4 from zero-based rows 0 to 3.
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(file_->definedName(QStringLiteral("_xlnm.Print_Titles"), i),
                     QLatin1Char('\'') + names[i] + "'!$1:$4");
    }

    void formulasAreSavedWithoutResults() {
        const auto calc = file_->xml("xl/workbook.xml").document_element().child("calcPr");
        // fullCalcOnLoad and the absent calcChain make the spreadsheet program work out every
        // formula when it opens the file, as no cached result is saved.
        QVERIFY(calc.attribute("fullCalcOnLoad").as_bool());
        QVERIFY(!file_->hasPart("xl/calcChain.xml"));
        int formulas = 0;
        for (const QString& name : file_->sheetNames()) {
            for (pugi::xml_node row : file_->sheet(name).child("sheetData").children("row")) {
                for (pugi::xml_node c : row.children("c")) {
                    if (!c.child("f")) continue;
                    ++formulas;
                    QVERIFY2(!c.child("v"), c.attribute("r").value());
                }
            }
        }
        // One G formula per detail row on the two SAMPLESHT copies, 50 and 5, plus the template's
        // B4 on SUMSHT.
        QCOMPARE(formulas, 50 + 5 + 1);
        QCOMPARE(file_->cell(sampleSumSheet, "B4").formula, QStringLiteral("B2-B3"));
    }

    void copiedRowsKeepHeightStylesMergesAndMoveFormulas() {
        const QString s = sampleFirstSheet;
        const auto first = file_->cell(s, "E5");
        // Sheet rows 5, 30 and 54 are detail rows i = 0, 25 and 49: the template's own row, a
        // middle copy and the last one. Each has the value written, the style and C:D merge of the
        // template row, its formula moved to the row, and a custom height of 20.
        for (int r : {5, 30, 54}) {
            const QString n = QString::number(r);
            const int i = r - 5;
            QCOMPARE(file_->cell(s, "A" + n).value,
                     QStringLiteral("2024/04/%1").arg(i % 30 + 1, 2, 10, QLatin1Char('0')));
            QCOMPARE(file_->cell(s, "B" + n).value, QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
            // Whole numbers are saved without a decimal part: i = 25 gives 26000.
            QCOMPARE(file_->cell(s, "E" + n).value, QString::number(1000 * (i + 1)));
            QCOMPARE(file_->cell(s, "E" + n).style, first.style);
            QCOMPARE(file_->cell(s, "G" + n).formula, "E" + n + "-F" + n);
            QCOMPARE(file_->cell(s, "I" + n).value, QStringLiteral("D%1").arg(i + 1));
            QVERIFY(file_->merges(s).contains("C" + n + ":D" + n));
            const pugi::xml_node row = file_->row(s, r);
            QCOMPARE(row.attribute("ht").as_double(), 20.0);
            QVERIFY(row.attribute("customHeight").as_bool());
        }
        // The template's cells beside the copies are still there; nothing below the last copy.
        QCOMPARE(file_->cell(s, "A1").value, QStringLiteral("サンプル帳票"));
        QCOMPARE(file_->cell(s, "C4").value, QStringLiteral("摘要"));
        QCOMPARE(file_->cell(s, "A2").value, QStringLiteral("2024 年度"));
        QCOMPARE(file_->cell(s, "E2").value, QStringLiteral("【 山田農園第一支所 】"));
        QVERIFY(file_->merges(s).contains(QStringLiteral("A1:H1")));
        // With 50 details the last is sheet row 54, so row 55 does not exist; the second sheet's
        // five reach row 9.
        QVERIFY(!file_->row(s, 55));
        QCOMPARE(file_->cell(sampleSecondSheet, "E2").value, QStringLiteral("【 山田農園第一支所北 】"));
        QVERIFY(!file_->row(sampleSecondSheet, 10));
    }

    void templateFormatsAndPageSetupAreKept() {
        // The copied E5's format is followed from its style to cellXfs and on to its number
        // format; the sheet's fit-to-page, hidden columns 9 to 28, paper size, footer and margins
        // come from the template unchanged.
        const auto xf = file_->cellFormat(file_->cell(sampleFirstSheet, "E5").style);
        const auto numFmt =
            file_->xml("xl/styles.xml")
                .document_element()
                .child("numFmts")
                .find_child_by_attribute("numFmt", "numFmtId", xf.attribute("numFmtId").value());
        QCOMPARE(QString::fromUtf8(numFmt.attribute("formatCode").value()), QStringLiteral("#,##0"));
        QVERIFY(xf.attribute("borderId").as_int() != 0);
        const pugi::xml_node sheet = file_->sheet(sampleFirstSheet);
        QVERIFY(sheet.child("sheetPr").child("pageSetUpPr").attribute("fitToPage").as_bool());
        const pugi::xml_node hidden = sheet.child("cols").find_child_by_attribute("col", "min", "9");
        QCOMPARE(hidden.attribute("max").as_int(), 28);
        QVERIFY(hidden.attribute("hidden").as_bool());
        QCOMPARE(sheet.child("pageSetup").attribute("paperSize").as_int(), 9);
        QCOMPARE(QString::fromUtf8(sheet.child("headerFooter").child("oddFooter").text().get()),
                 QStringLiteral("&C&P / &N"));
        QCOMPARE(sheet.child("pageMargins").attribute("top").as_double(), 0.6);
    }

    void readBackClearedAndTwoLineCells() {
        const QString s = sampleSumSheet;
        // 1000 written, read back and raised by 234 in fillSample; no t attribute, so it is saved
        // as a number.
        QCOMPARE(file_->cell(s, "B2").value, QStringLiteral("1234"));
        QCOMPARE(file_->cell(s, "B2").type, QString()); // a number, not a text
        // A cleared cell is still written, with its format and no value.
        const auto cleared = file_->cell(s, "B5");
        QVERIFY(cleared.exists);
        QVERIFY(!cleared.hasCachedValue);
        QCOMPARE(cleared.style, file_->cell(s, "A5").style); // both boxed text
        const auto twoLines = file_->cell(s, "A6");
        QCOMPARE(twoLines.value, QStringLiteral("勘定\n補助"));
        // The two-line cell's format wraps text, while the boxed A5's does not.
        QVERIFY(file_->cellFormat(twoLines.style).child("alignment").attribute("wrapText").as_bool());
        QVERIFY(!file_->cellFormat(file_->cell(s, "A5").style)
                     .child("alignment")
                     .attribute("wrapText")
                     .as_bool());
    }

    void cellsReadBackWhatWasWritten() {
        XlsxReport report;
        startSample(report, QStringLiteral("SUMSHT"));
        // Reading gives what the template holds, and a formula with a leading =.
        QCOMPARE(report.cell(QStringLiteral("A2")).value(), QStringLiteral("収入")); // the template's
        // pos takes the zero-based column, then row, so pos(0, 1) is A2; cell takes a lower-case
        // address.
        QCOMPARE(report.pos(0, 1).value(), report.cell(QStringLiteral("a2")).value());
        QCOMPARE(report.pos(1, 3).value(), QStringLiteral("=B2-B3"));
        report.pos(1, 1).setNumber(-1234.5);
        QCOMPARE(report.pos(1, 1).value(), QStringLiteral("-1234.5"));
        // number() reads text with thousands separators as its amount, and a word as 0.
        report.pos(3, 9).setValue(QStringLiteral("-1,234,567"));
        QCOMPARE(report.pos(3, 9).number(), -1234567.0);
        report.pos(3, 9).setValue(QStringLiteral("畑"));
        QCOMPARE(report.pos(3, 9).number(), 0.0);
        report.pos(3, 9).setValue(QString());
        QCOMPARE(report.pos(3, 9).value(), QString());
        report.pos(0, 1).clear();
        QCOMPARE(report.pos(0, 1).value(), QString());
        // A cell asked for before the page ended stays on its page.
        XlsxReport::Cell kept = report.pos(2, 2);
        report.pageEnd();
        report.pageBegin(QStringLiteral("SUMSHT"));
        kept.setValue(QStringLiteral("前のページ"));
        QCOMPARE(report.pos(2, 2).value(), QString());
        QCOMPARE(kept.value(), QStringLiteral("前のページ"));
    }

    // A statement writes its running totals into the same cells thousands of times: the row keeps
    // its other cells, and reads back and saves the last of each.
    void cellsWrittenAgainAndAgain() {
        XlsxReport report;
        startSample(report, QStringLiteral("SUMSHT"));
        // The cells either side of the rewritten ones are written once, before and after the loop,
        // to show the rewriting leaves the rest of row 21 alone.
        report.pos(0, 20).setValue(QStringLiteral("左の欄"));
        report.pos(3, 20).setValue(QStringLiteral("右\r\n二行目"));
        for (int i = 1; i <= 5000; ++i) {
            // The text's length changes each time, 1 to 13 repeated characters plus the counter;
            // at i = 5000 it is 9 characters (5000 % 13 + 1) followed by 5000.
            report.pos(1, 20).setValue(QString(i % 13 + 1, QChar(0x8a08)) + QString::number(i));
            report.pos(2, 20).setValue(QString::number(i * 3));
        }
        report.pos(4, 20).setValue(QStringLiteral("後から"));
        QCOMPARE(report.pos(0, 20).value(), QStringLiteral("左の欄"));
        QCOMPARE(report.pos(1, 20).value(), QString(5000 % 13 + 1, QChar(0x8a08)) + QStringLiteral("5000"));
        // Column C ends at 5000 × 3 = 15000, read as a number.
        QCOMPARE(report.pos(2, 20).number(), 15000.0);
        const QString path = dir_.filePath(QStringLiteral("again.xlsx"));
        report.saveFile(path);
        XlsxFile file(path);
        // Saved, the two-line text holds LF in place of CR LF.
        const QStringList expected{"左の欄", QString(5000 % 13 + 1, QChar(0x8a08)) + "5000", "15000",
                                   "右\n二行目", "後から"};
        for (int c = 0; c < expected.size(); ++c)
            QCOMPARE(
                file.cell(QStringLiteral("SUMSHT"), QString(QChar('A' + c)) + QStringLiteral("21")).value,
                expected[c]);
    }

    // Statements read a cell and add an amount to it: what a cell holds, read as a number.
    void cellsReadAsNumbers_data() {
        // Blanks around, thousands separators, a sign and leading zeros are read; a text with a
        // line break, inf, nan or a value beyond a double reads as 0.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("amount as the books write it") << "1,234,567" << 1234567.0;
        QTest::newRow("negative amount") << "-12,345" << -12345.0;
        QTest::newRow("negative in fixed digits") << "-00001234" << -1234.0;
        QTest::newRow("blanks around") << "  500 " << 500.0;
        QTest::newRow("a word") << "計" << 0.0;
        QTest::newRow("two lines") << "1010\r\n 001" << 0.0;
        QTest::newRow("infinity is a word") << "inf" << 0.0;
        QTest::newRow("not a number is a word") << "nan" << 0.0;
        QTest::newRow("beyond any amount") << "1e400" << 0.0;
    }
    void cellsReadAsNumbers() {
        QFETCH(QString, text);
        QFETCH(double, number);
        XlsxReport report;
        startSample(report, QStringLiteral("SUMSHT"));
        XlsxReport::Cell cell = report.pos(3, 9);
        cell.setValue(text);
        QCOMPARE(cell.number(), number);
        // Adding through setNumber on the same handle gives the number plus 100, 0 + 100 for a
        // word.
        cell.setNumber(cell.number() + 100);
        QCOMPARE(cell.number(), number + 100);
    }

    // A value a workbook cannot hold is refused, and the cell keeps what it had.
    void numbersAWorkbookCannotHoldAreErrors() {
        // NaN and infinity are refused with an AppError, and the cell still reads 5.
        XlsxReport report;
        startSample(report, QStringLiteral("SUMSHT"));
        XlsxReport::Cell cell = report.pos(1, 1);
        cell.setNumber(5);
        for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
            QVERIFY(!errorOf([&] { cell.setNumber(bad); }).isEmpty());
        QCOMPARE(cell.value(), QStringLiteral("5"));
    }

    // An amount goes into its cell exactly, beyond what a double holds, and is saved with all its
    // digits as a number.
    void amountsAreWrittenExactly_data() {
        // 9007199254740993 is 2^53 + 1, the first integer a double cannot hold; the extremes of
        // qint64 are the widest amounts.
        QTest::addColumn<qint64>("yen");
        QTest::addColumn<QString>("digits");
        QTest::newRow("zero") << qint64{0} << "0";
        QTest::newRow("loss") << qint64{-1234567} << "-1234567";
        QTest::newRow("beyond a double") << qint64{9007199254740993} << "9007199254740993";
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "9223372036854775807";
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "-9223372036854775808";
    }
    void amountsAreWrittenExactly() {
        QFETCH(qint64, yen);
        QFETCH(QString, digits);
        XlsxReport report;
        startSample(report, QStringLiteral("SUMSHT"));
        XlsxReport::Cell cell = report.pos(1, 1);
        cell.setInteger(yen);
        // value() gives every digit; number() gives the nearest double, the same conversion the
        // comparison makes.
        QCOMPARE(cell.value(), digits);
        QCOMPARE(cell.number(), static_cast<double>(yen));
        // Each data row saves to its own file, named by its tag.
        const QString path = dir_.filePath(QStringLiteral("amount %1.xlsx").arg(QTest::currentDataTag()));
        report.saveFile(path);
        const auto saved = XlsxFile(path).cell(QStringLiteral("SUMSHT"), "B2");
        QCOMPARE(saved.value, digits);
        QCOMPARE(saved.type, QString()); // a number, not a text
    }

    // Clear takes a value or a formula, the template's too, and keeps the cell's format.
    void clearTakesFormulasAndKeepsTheFormat() {
        XlsxReport report;
        startSample(report, QStringLiteral("SUMSHT"));
        // B4 holds the formula B2-B3, A5 a template text, and F21 never existed.
        report.cell(QStringLiteral("B4")).clear();  // =B2-B3
        report.cell(QStringLiteral("A5")).clear();  // the template's "備考"
        report.cell(QStringLiteral("F21")).clear(); // a cell the sheet never had
        QCOMPARE(report.cell(QStringLiteral("B4")).value(), QString());
        QCOMPARE(report.cell(QStringLiteral("B4")).number(), 0.0);
        const QString path = dir_.filePath(QStringLiteral("cleared.xlsx"));
        report.saveFile(path);
        XlsxFile file(path);
        const QString s = QStringLiteral("SUMSHT");
        const auto formula = file.cell(s, "B4");
        QVERIFY(formula.exists);
        // A cleared formula cell keeps its style (nonzero, the same as B3) and has neither formula
        // nor value; clearing a cell the sheet never had does not create it.
        QVERIFY(formula.formula.isEmpty() && formula.value.isEmpty());
        QCOMPARE(formula.style, file.cell(s, "B3").style);
        QVERIFY(formula.style != 0);
        QCOMPARE(file.cell(s, "A5").value, QString());
        QCOMPARE(file.cell(s, "A5").style, file.cell(s, "A4").style);
        QVERIFY(!file.cell(s, "F21").exists);
    }

    // The page calls in the orders the books and statements make them: printing makes a sheet per
    // printed page, saving a named sheet per accounting unit or statement. Each sheet is listed
    // with the marks written into its A2 (each appended to what the cell holds).
    void pageCallSequences_data() {
        // Calls are separated by ';': begin:X is pageBegin(X), start pageStart, next pageNext, end
        // pageEnd, name:X setPageName(X), and write appends the next counter to A2. Each expected
        // entry is a saved sheet name and its A2 after |; SAMPLESHT's A2 is empty in the template,
        // SUMSHT's holds 収入. A next followed by start gives a fresh copy, a next with nothing
        // after it adds no sheet, and a trailing end with no page open is accepted.
        QTest::addColumn<QString>("calls");
        QTest::addColumn<QStringList>("sheets");
        QTest::newRow("journal book printed: a page break, then a second unit")
            << "begin:SAMPLESHT;start;write;next;start;write;next;start;write;next;end"
            << QStringList{"SAMPLESHT|1", "SAMPLESHT (2)|2", "SAMPLESHT (3)|3"};
        QTest::newRow("cash book printed: a break ends the page and begins the next")
            << "begin:SAMPLESHT;start;write;next;end;begin:SAMPLESHT;start;write;next;start;write;next;end;"
               "begin:SAMPLESHT;start;write;next;end;end"
            << QStringList{"SAMPLESHT|1", "SAMPLESHT (2)|2", "SAMPLESHT (3)|3", "SAMPLESHT (4)|4"};
        // Two writes on one page leave 12 in one A2; the second unit asks for the same name and is
        // given (2).
        QTest::newRow("journal book saved: a unit runs down one named sheet")
            << "begin:SAMPLESHT;start;write;write;name:(2024) 本所;end;begin:SAMPLESHT;start;write;"
               "name:(2024) 本所;end;end"
            << QStringList{"(2024) 本所|12", "(2024) 本所 (2)|3"};
        // A name given after pageNext names the sheet just filled, not a new one.
        QTest::newRow("general ledger saved: the unit end names its sheet after Page._Next")
            << "begin:SAMPLESHT;start;write;next;name:(2024) 本所;end;begin:SAMPLESHT;start;write;next;"
               "name:(2024) 支所;end;end"
            << QStringList{"(2024) 本所|1", "(2024) 支所|2"};
        // Writes work straight after pageBegin, with no pageStart.
        QTest::newRow("statements: several template sheets, no Page._Start")
            << "begin:SAMPLESHT;write;name:(SAMPLESHT) ;end;begin:SUMSHT;write;name:(SUMSHT) ;end;end"
            << QStringList{"(SAMPLESHT) |1", "(SUMSHT) |収入2"};
    }
    void pageCallSequences() {
        QFETCH(QString, calls);
        QFETCH(QStringList, sheets);
        XlsxReport report;
        report.setFileName(sampleTemplate());
        report.startFile();
        int mark = 0;
        for (const QString& call : calls.split(QLatin1Char(';'))) {
            // section(':', 1) is everything after the first colon, empty for calls without one.
            const QString argument = call.section(QLatin1Char(':'), 1);
            if (call.startsWith(QLatin1String("begin:"))) {
                report.pageBegin(argument);
            } else if (call == QLatin1String("start")) {
                report.pageStart();
            } else if (call == QLatin1String("next")) {
                report.pageNext();
            } else if (call == QLatin1String("end")) {
                report.pageEnd();
            } else if (call == QLatin1String("write")) {
                XlsxReport::Cell a2 = report.cell(QStringLiteral("A2"));
                a2.setValue(a2.value() + QString::number(++mark));
            } else if (call.startsWith(QLatin1String("name:"))) {
                report.setPageName(argument);
            } else {
                // An unknown call word fails the slot, so a typo in the table cannot pass unseen.
                QFAIL(qPrintable(call));
            }
        }
        const QString path = dir_.filePath(QStringLiteral("sequence.xlsx"));
        report.saveFile(path);
        XlsxFile file(path);
        QStringList found;
        for (const QString& name : file.sheetNames())
            found << name + QLatin1Char('|') + file.cell(name, "A2").value;
        QCOMPARE(found, sheets);
    }

    void pageNextStartsAFreshCopyOfTheSheet() {
        XlsxReport report;
        startSample(report, QStringLiteral("SAMPLESHT"));
        // pageStart with no pageNext before it keeps the page; pageNext then pageStart makes a
        // fresh copy with the template's A1 and an empty A2, and the row pasted at zero-based 20
        // (sheet row 21) stays on the first sheet.
        report.pageStart();
        report.cell(QStringLiteral("A2")).setValue(QStringLiteral("1頁"));
        report.rowCopy(4);
        report.rowPaste(20);
        report.pageStart(); // no page break asked for: same page
        QCOMPARE(report.cell(QStringLiteral("A2")).value(), QStringLiteral("1頁"));
        report.pageNext();
        report.pageStart();
        QCOMPARE(report.cell(QStringLiteral("A2")).value(), QString());
        QCOMPARE(report.cell(QStringLiteral("A1")).value(), QStringLiteral("サンプル帳票"));
        report.cell(QStringLiteral("A2")).setValue(QStringLiteral("2頁"));
        report.pageNext(); // the last page of the run: no further sheet
        report.pageEnd();
        const QString path = dir_.filePath(QStringLiteral("pages.xlsx"));
        report.saveFile(path);
        XlsxFile file(path);
        QCOMPARE(file.sheetNames(),
                 (QStringList{QStringLiteral("SAMPLESHT"), QStringLiteral("SAMPLESHT (2)")}));
        QVERIFY(file.row(QStringLiteral("SAMPLESHT"), 21));
        QVERIFY(!file.row(QStringLiteral("SAMPLESHT (2)"), 21));
        QCOMPARE(file.cell(QStringLiteral("SAMPLESHT (2)"), "A2").value, QStringLiteral("2頁"));
        // No print titles were asked for.
        QCOMPARE(file.definedName(QStringLiteral("_xlnm.Print_Titles"), 0), QString());
    }

    void pasteReplacesTheRowAndItsMerges() {
        XlsxReport report;
        startSample(report, QStringLiteral("SAMPLESHT"));
        report.pos(7, 4).setValue(QStringLiteral("備考"));
        report.rowCopy(4);
        report.pos(7, 4).setValue(QStringLiteral("後から")); // the copy is taken at rowCopy
        report.rowPaste(0);                                  // over the merged title row
        report.rowPaste(3);                                  // over the heading row with its own merge
        // The pasted row replaced row 1 whole: its H1 is the copy's 備考, its A1 the copy's empty A.
        QCOMPARE(report.pos(7, 0).value(), QStringLiteral("備考"));
        QCOMPARE(report.pos(0, 0).value(), QString());
        report.rowCopy(30); // a row the sheet never had: pasting it empties the row
        report.rowPaste(3);
        const QString path = dir_.filePath(QStringLiteral("paste.xlsx"));
        report.saveFile(path);
        XlsxFile file(path);
        // Pasting over row 1 took away its A1:H1 merge and brought the copy's C:D merge and
        // formula moved to row 1; pasting the empty row 31 over row 4 left no A4 and no C4:D4.
        const QStringList merges = file.merges(QStringLiteral("SAMPLESHT"));
        QVERIFY(merges.contains(QStringLiteral("C1:D1")));
        QVERIFY(!merges.contains(QStringLiteral("A1:H1")));
        QVERIFY(!merges.contains(QStringLiteral("C4:D4")));
        QCOMPARE(file.cell(QStringLiteral("SAMPLESHT"), "G1").formula, QStringLiteral("E1-F1"));
        QVERIFY(!file.cell(QStringLiteral("SAMPLESHT"), "A4").exists);
        // The source row kept its later value; only the copy was taken before it.
        QCOMPARE(file.cell(QStringLiteral("SAMPLESHT"), "H5").value, QStringLiteral("後から"));
    }

    // The books name their template as the settings' folder followed by "\AP1010XL.xlsx".
    void templatePathAsTheBooksBuildIt() {
        XlsxReport report;
        // A Windows-style backslash before the file name reaches the same template.
        report.setFileName(QFileInfo(sampleTemplate()).absolutePath() + QStringLiteral("\\SAMPLEXL.xlsx"));
        report.startFile();
        report.pageBegin(QStringLiteral("SUMSHT"));
        QCOMPARE(report.cell(QStringLiteral("A1")).value(), QStringLiteral("集計表"));
    }

    void callsOutOfOrderAreErrors() {
        XlsxReport report;
        // pageBegin before any startFile is refused.
        QVERIFY(!errorOf([&] { report.pageBegin(QStringLiteral("SAMPLESHT")); }).isEmpty());
        report.setFileName(dir_.filePath(QStringLiteral("ない.xlsx")));
        // A missing template gives an error naming the file; a file that is not a workbook is
        // refused too.
        QVERIFY(errorOf([&] { report.startFile(); }).contains(QStringLiteral("ない.xlsx")));
        const QString text = dir_.filePath(QStringLiteral("text.xlsx"));
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("no workbook");
        f.close();
        report.setFileName(text);
        QVERIFY(!errorOf([&] { report.startFile(); }).isEmpty());

        report.setFileName(sampleTemplate());
        report.startFile();
        // Saving with no page begun is refused and writes no file.
        QVERIFY(!errorOf([&] { report.saveFile(dir_.filePath(QStringLiteral("empty.xlsx"))); }).isEmpty());
        QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("empty.xlsx"))));
        QVERIFY(errorOf([&] {
                    report.pageBegin(QStringLiteral("NOSHEET"));
                }).contains(QStringLiteral("NOSHEET")));
        // cell is refused before a page is begun.
        QVERIFY(!errorOf([&] { report.cell(QStringLiteral("A1")); }).isEmpty());
        report.pageBegin(QStringLiteral("SAMPLESHT"));
        // With a page begun, addresses outside the grid, malformed ones and ranges are refused, as
        // are a negative column, row 1048576 (one past the last zero-based row) and a paste with
        // nothing copied.
        for (const char* bad : {"A0", "1A", "", "XFE1", "A1048577", "A1:B2"})
            QVERIFY2(!errorOf([&] { report.cell(QString::fromLatin1(bad)); }).isEmpty(), bad);
        QVERIFY(!errorOf([&] { report.pos(-1, 0); }).isEmpty());
        QVERIFY(!errorOf([&] { report.pos(0, 1048576); }).isEmpty());
        QVERIFY(!errorOf([&] { report.rowPaste(5); }).isEmpty());
        // A handle taken before pageEnd still works after it (as in cellsReadBackWhatWasWritten),
        // but pos with no page open and any old handle after a new startFile are refused.
        XlsxReport::Cell old = report.pos(0, 0);
        report.pageEnd();
        QVERIFY(!errorOf([&] { report.pos(0, 0); }).isEmpty());
        report.startFile();
        QVERIFY(!errorOf([&] { old.setValue(QStringLiteral("x")); }).isEmpty());
    }

    // Sheets of a year's book are written and compressed side by side: large and small sheets in one
    // workbook read back whole, each in its place.
    void largeSheetsReadBackWhole() {
        XlsxReport report;
        report.setFileName(sampleTemplate());
        report.startFile();
        // Two sheets of over 60000 rows stand around one of 40. Rows start at zero-based 10, so
        // sheet rows 11 to 10 + n; the first sheet ends at row 60010, holding 摘要9 (60009 % 500)
        // and 420063 (60009 × 7).
        const int rows[] = {60000, 40, 70000};
        for (int s = 0; s < 3; ++s) {
            report.pageBegin(QStringLiteral("SUMSHT"));
            report.setPageName(QStringLiteral("部門%1").arg(s + 1));
            for (int r = 10; r < 10 + rows[s]; ++r) {
                report.pos(0, r).setNumber(s * 1000000 + r);
                report.pos(1, r).setValue(QStringLiteral("摘要%1").arg(r % 500));
                report.pos(2, r).setNumber(r * 7);
            }
            report.pageEnd();
        }
        const QString path = dir_.filePath(QStringLiteral("large.xlsx"));
        report.saveFile(path);
        XlsxFile file(path);
        QCOMPARE(file.sheetNames(), (QStringList{"部門1", "部門2", "部門3"}));
        for (int s = 0; s < 3; ++s) {
            const QString sheet = QStringLiteral("部門%1").arg(s + 1);
            const int last = 10 + rows[s];
            // A11 is zero-based row 10, so it holds s × 1000000 + 10.
            QCOMPARE(file.cell(sheet, "A11").value, QString::number(s * 1000000 + 10));
            QCOMPARE(file.cell(sheet, QStringLiteral("B%1").arg(last)).value,
                     QStringLiteral("摘要%1").arg((last - 1) % 500));
            QCOMPARE(file.cell(sheet, QStringLiteral("C%1").arg(last)).value,
                     QString::number((last - 1) * 7));
            QVERIFY(!file.cell(sheet, QStringLiteral("A%1").arg(last + 1)).exists);
        }
    }

    // A second workbook filled in the same run, from the same template: it holds its own sheets only.
    void secondWorkbookInTheSameRun() {
        XlsxReport report;
        fillSample(report, 3);
        const QString first = dir_.filePath(QStringLiteral("first.xlsx"));
        report.saveFile(first);
        const QByteArray firstBytes = contents(first);
        // startFile after a save starts again from the template: the second workbook holds only
        // its own SUMSHT, with B5 still the template's value rather than the first book's cleared
        // B5.
        report.startFile();
        report.pageBegin(QStringLiteral("SUMSHT"));
        report.pageEnd();
        const QString second = dir_.filePath(QStringLiteral("second.xlsx"));
        report.saveFile(second);
        QCOMPARE(XlsxFile(second).sheetNames(), QStringList{QStringLiteral("SUMSHT")});
        QCOMPARE(XlsxFile(second).cell(QStringLiteral("SUMSHT"), "B5").value, QStringLiteral("ひな形の値"));
        // Writing the second file left the first byte for byte.
        QCOMPARE(contents(first), firstBytes);
        // Saving again over a file replaces it.
        report.saveFile(first);
        QCOMPARE(XlsxFile(first).sheetNames(), QStringList{QStringLiteral("SUMSHT")});
    }

    // The file system refuses the data halfway: the earlier workbook stays whole and no part of the
    // new one is left beside it.
    void failedSaveLeavesTheEarlierWorkbook() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("book.xlsx"));
        XlsxReport report;
        fillSample(report, 3);
        report.saveFile(path);
        const QByteArray before = contents(path);

        // fillSample starts a new file, here with 20000 rows, so the save runs past the limit set
        // below.
        fillSample(report, 20000);
        // The process file-size limit is lowered to 256 KiB, so a write past it fails; SIGXFSZ,
        // which the system sends on such a write, is ignored so the process is not ended by it.
        // The old limit is put back straight after the save, before anything else writes.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = 256 * 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        const QString error = errorOf([&] { report.saveFile(path); });
        setrlimit(RLIMIT_FSIZE, &old);
        // The error names the path, the earlier file's bytes are unchanged, and no working file is
        // left in the folder.
        QVERIFY(error.contains(path));
        QCOMPARE(contents(path), before);
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("book.xlsx")});
        // A folder that does not exist.
        QVERIFY(
            !errorOf([&] { report.saveFile(folder.filePath(QStringLiteral("no/book.xlsx"))); }).isEmpty());
    }
};

ZEPU_TEST_CLASS(XlsxReportTest)
#include "XlsxReportTest.moc"
