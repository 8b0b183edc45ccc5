/*
 * Tests for printing a report through ReportOutput with OutputChoice::Print. A ScriptedPrompter
 * supplies the printer choices. A FakeOffice records the soffice conversion commands and the lp
 * commands that would print the resulting PDF. The tests fill pages, optionally call setPrinter,
 * end the page run and call doPrint. They then check the recorded commands, the workbooks
 * FakeOffice kept and the PDFs written. doPrint asks for a printer itself when setPrinter was not
 * called. realLibreOfficeMakesThePdf runs the installed tools instead and is skipped when they are
 * missing.
 */
#include "FakeOffice.h"
#include "SampleReport.h"
#include "XlsxFile.h"

#include "platform/AppError.h"
#include "reports/ReportOutput.h"
#include "support/ScriptedPrompter.h"
#include "support/TestMain.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using zepu::AppError;
using zepu::platform::Prompter;
using zepu::reports::OutputChoice;
using zepu::reports::ReportOutput;
using zepu::workbook::XlsxReport;
using namespace zepu::test;

namespace {

// Runs a command to completion, waiting at most 60 s, and returns its standard output. The exit
// code is not checked, so a failure shows up as empty or partial text in the caller's checks.
QString run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A print run as the journal book makes it: two printed pages of one accounting unit.
void fillPrintPages(XlsxReport& report) {
    report.setFileName(sampleTemplate());
    report.startFile();
    // Names the template sheet that each page is copied from.
    report.pageBegin(QStringLiteral("SAMPLESHT"));
    for (int page = 1; page <= 2; ++page) {
        report.pageStart();
        report.cell(QStringLiteral("A2")).setValue(QStringLiteral("2024 年度"));
        // printsOnTheChosenPrinter finds this value in C5, so pos counts columns and rows from 0:
        // column 2 is C and row 4 is row 5.
        report.pos(2, 4).setValue(QStringLiteral("%1頁目").arg(page));
        // pageEnd is left to the callers; some tests print without calling it.
        report.pageNext();
    }
}

} // namespace

class ReportPrintTest : public QObject {
    Q_OBJECT

private slots:
    // The copies chosen in the printer dialog go to the print system with the job.
    void copiesGoWithTheJob() {
        ScriptedPrompter prompter;
        auto choice = printer(QStringLiteral("P1"));
        // Three copies must reach lp as '-n 3' right after the printer name.
        choice.copies = 3;
        prompter.printers << choice;
        FakeOffice shell;
        ReportOutput output(OutputChoice::Print, {});
        XlsxReport& report = output.report();
        fillPrintPages(report);
        QVERIFY(output.setPrinter());
        report.pageEnd();
        QVERIFY(output.doPrint());
        // The lp command is recorded last, after the soffice conversion.
        const QStringList lp = shell.commands.last();
        QCOMPARE(lp.mid(0, 5), (QStringList{QStringLiteral("lp"), QStringLiteral("-d"), QStringLiteral("P1"),
                                            QStringLiteral("-n"), QStringLiteral("3")}));
    }

    void printsOnTheChosenPrinter() {
        QTemporaryDir keep;
        ScriptedPrompter prompter;
        prompter.printers << printer(QStringLiteral("事務所のプリンタ"));
        FakeOffice shell;
        // keepFolder makes the fake shell keep a copy of each converted workbook in kept, because
        // the work folder is removed after printing.
        shell.keepFolder = keep.path();
        ReportOutput output(OutputChoice::Print, {});
        XlsxReport& report = output.report();
        fillPrintPages(report);
        QVERIFY(output.setPrinter());
        report.pageEnd();
        QVERIFY(output.doPrint());

        QCOMPARE(shell.commands.size(), 2);
        const QStringList office = shell.commands[0];
        QCOMPARE(office.first(), QStringLiteral("soffice"));
        // The work folder is the argument after --outdir. The profile, the input workbook and the
        // PDF handed to lp all lie under it.
        const QString outdir = office.value(office.indexOf(QStringLiteral("--outdir")) + 1);
        QVERIFY(!outdir.isEmpty());
        QVERIFY(office.contains(QStringLiteral("--headless")));
        QCOMPARE(office.mid(office.indexOf(QStringLiteral("--convert-to")), 2),
                 (QStringList{QStringLiteral("--convert-to"), QStringLiteral("pdf")}));
        // The LibreOffice user profile is given as a file URL inside the work folder, so this
        // conversion has a profile of its own.
        QCOMPARE(office.filter(QStringLiteral("-env:UserInstallation=")),
                 QStringList{QStringLiteral("-env:UserInstallation=file://") + outdir +
                             QStringLiteral("/profile")});
        QVERIFY(office.last().startsWith(outdir + QLatin1Char('/')) &&
                office.last().endsWith(QLatin1String(".xlsx")));
        // lp gets the printer name unchanged and the report.pdf the conversion wrote. No copies
        // option appears here.
        QCOMPARE(shell.commands[1],
                 (QStringList{QStringLiteral("lp"), QStringLiteral("-d"), QStringLiteral("事務所のプリンタ"),
                              outdir + QStringLiteral("/report.pdf")}));
        QVERIFY(!QFile::exists(outdir)); // the work folder goes with the print

        // Each printed page is a fresh copy of the template sheet, from row 0.
        XlsxFile printed(shell.kept.value(0));
        // The second copy of a sheet gets ' (2)' appended to the template sheet's name.
        QCOMPARE(printed.sheetNames(),
                 (QStringList{QStringLiteral("SAMPLESHT"), QStringLiteral("SAMPLESHT (2)")}));
        QCOMPARE(printed.cell(QStringLiteral("SAMPLESHT"), "C5").value, QStringLiteral("1頁目"));
        QCOMPARE(printed.cell(QStringLiteral("SAMPLESHT (2)"), "C5").value, QStringLiteral("2頁目"));
        // A1 on the second copy still holds the template's own heading, so each copy starts from
        // the whole template sheet.
        QCOMPARE(printed.cell(QStringLiteral("SAMPLESHT (2)"), "A1").value, QStringLiteral("サンプル帳票"));
    }

    void eachConversionHasItsOwnProfile() {
        ScriptedPrompter prompter;
        prompter.printers << printer(QStringLiteral("P1"));
        FakeOffice shell;
        ReportOutput output(OutputChoice::Print, {});
        XlsxReport& report = output.report();
        fillPrintPages(report);
        // The single queued printer is used up by the first doPrint. The second finds the queue
        // empty, so it must reuse the stored choice.
        QVERIFY(output.doPrint()); // asks for the printer itself
        QVERIFY(output.doPrint()); // the same choice again
        // Two runs of two commands each: soffice, then lp.
        QCOMPARE(shell.commands.size(), 4);
        // Commands 0 and 2 are the two soffice calls, and their -env profile arguments must
        // differ.
        QVERIFY(shell.commands[0].filter(QStringLiteral("-env:")) !=
                shell.commands[2].filter(QStringLiteral("-env:")));
    }

    void printIntoAFile() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("帳票.pdf"));
        ScriptedPrompter prompter;
        prompter.printers << printToFile(target);
        FakeOffice shell;
        ReportOutput output(OutputChoice::Print, {});
        XlsxReport& report = output.report();
        fillPrintPages(report);
        QVERIFY(output.setPrinter());
        QVERIFY(output.doPrint());
        // Printing to a file runs only the conversion, and the PDF ends up at the chosen target.
        QCOMPARE(shell.commands.size(), 1); // no lp
        QFile pdf(target);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // fakePdf(1) is the content FakeOffice writes for the first conversion of the test.
        QCOMPARE(pdf.readAll(), fakePdf(1));
    }

    // The printer choice cancelled: nothing is converted or printed, whether the choice was asked
    // for beforehand or by the print itself.
    void cancelledChoicePrintsNothing() {
        ScriptedPrompter prompter; // no printer: every choice is cancelled
        FakeOffice shell;
        ReportOutput output(OutputChoice::Print, {});
        fillPrintPages(output.report());
        // With an empty printer queue, setPrinter returns false. doPrint asks again and fails too.
        QVERIFY(!output.setPrinter());
        QVERIFY(!output.doPrint());
        // A second output whose page run was begun but not filled, to check a cancel met by
        // doPrint's own question.
        ReportOutput next(OutputChoice::Print, {});
        XlsxReport& report = next.report();
        report.setFileName(sampleTemplate());
        report.startFile();
        report.pageBegin(QStringLiteral("SUMSHT"));
        QVERIFY(!next.doPrint());
        // Neither output ran soffice or lp.
        QVERIFY(shell.commands.isEmpty());
    }

    // A printed book is a sheet per page, and LibreOffice takes some 2.5 MB and 70 ms for every
    // sheet it converts: a long book is converted part by part, each part given time for its pages,
    // then printed as one job with its pages in order, or into numbered files.
    void longPrintIsConvertedPartByPart() {
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        const QString file = dir.filePath(QStringLiteral("帳票.pdf"));
        // The first doPrint takes P1. The later setPrinter takes the print-to-file choice, so the
        // second run writes files starting at 帳票.pdf.
        prompter.printers << printer(QStringLiteral("P1")) << printToFile(file);
        FakeOffice shell;
        shell.keepFolder = dir.path();
        ReportOutput output(OutputChoice::Print, {});
        XlsxReport& report = output.report();
        report.setFileName(sampleTemplate());
        report.startFile();
        report.pageBegin(QStringLiteral("SUMSHT"));
        // 1000 pages force at least two parts, since a part may hold at most 500 sheets (checked
        // below).
        constexpr int pages = 1000;
        for (int page = 1; page <= pages; ++page) {
            report.pageStart();
            report.pos(1, 4).setValue(QStringLiteral("%1頁目").arg(page));
            report.pageNext();
        }
        report.pageEnd();
        QVERIFY(output.doPrint());

        // FakeOffice keeps one workbook per conversion, so kept's size is the number of parts.
        const int parts = static_cast<int>(shell.kept.size());
        QVERIFY(parts >= 2);
        // One soffice call per part, plus a single lp for the whole job.
        QCOMPARE(shell.commands.size(), parts + 1);
        QStringList lp{QStringLiteral("lp"), QStringLiteral("-d"), QStringLiteral("P1")};
        QStringList profiles;
        int page = 0;
        for (int i = 0; i < parts; ++i) {
            const QStringList& office = shell.commands[i];
            const QString outdir = office.value(office.indexOf(QStringLiteral("--outdir")) + 1);
            // lp must list every part's PDF, in part order.
            lp << outdir + QStringLiteral("/report.pdf");
            profiles << office.filter(QStringLiteral("-env:UserInstallation="));
            XlsxFile part(shell.kept[i]);
            const QStringList names = part.sheetNames();
            QVERIFY2(names.size() <= 500, qPrintable(QString::number(names.size())));
            // Each part's conversion timeout must allow at least 150 ms per sheet; for example,
            // 500 sheets need at least 75,000 ms.
            QVERIFY2(shell.officeTimeouts[i] >= names.size() * 150,
                     qPrintable(QString::number(shell.officeTimeouts[i])));
            for (const QString& name : names) {
                ++page;
                // Sheet names keep counting across parts: after a part ending at page 500 the next
                // part starts with 'SUMSHT (501)', so pages stay in order.
                QCOMPARE(name,
                         page == 1 ? QStringLiteral("SUMSHT") : QStringLiteral("SUMSHT (%1)").arg(page));
                QCOMPARE(part.cell(name, "B5").value, QStringLiteral("%1頁目").arg(page));
            }
        }
        QCOMPARE(page, pages);
        QCOMPARE(shell.commands.last(), lp);
        // Every part had a distinct profile.
        QCOMPARE(QSet<QString>(profiles.begin(), profiles.end()).size(), parts);

        QVERIFY(output.setPrinter());
        QVERIFY(output.doPrint());
        for (int i = 0; i < parts; ++i) {
            // Part 1 goes to the chosen name and part k to '帳票 (k).pdf'; with 2 parts that is
            // 帳票.pdf and 帳票 (2).pdf.
            QFile pdf(i == 0 ? file : dir.filePath(QStringLiteral("帳票 (%1).pdf").arg(i + 1)));
            QVERIFY2(pdf.open(QIODevice::ReadOnly), qPrintable(pdf.fileName()));
            // This run's conversions follow the first run's parts, so part i is conversion number
            // parts + i + 1.
            QCOMPARE(pdf.readAll(), fakePdf(parts + i + 1));
        }
        // No file is written beyond the part count.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("帳票 (%1).pdf").arg(parts + 1))));
    }

    void failuresOfTheConversionAndThePrintAreErrors_data() {
        QTest::addColumn<int>("officeExit");
        QTest::addColumn<bool>("writesPdf");
        QTest::addColumn<int>("lpExit");
        QTest::addColumn<int>("commands");
        // Columns: soffice's exit code (-1 for a timeout), whether it writes the PDF, lp's exit
        // code, and the commands run before the error. A failed conversion never reaches lp.
        QTest::newRow("LibreOffice fails") << 1 << true << 0 << 1;
        QTest::newRow("LibreOffice times out") << -1 << false << 0 << 1;
        // A zero exit is not enough; a missing PDF is an error too.
        QTest::newRow("LibreOffice ends well but writes nothing") << 0 << false << 0 << 1;
        QTest::newRow("lp refuses") << 0 << true << 1 << 2;
    }
    void failuresOfTheConversionAndThePrintAreErrors() {
        QFETCH(int, officeExit);
        QFETCH(bool, writesPdf);
        QFETCH(int, lpExit);
        QFETCH(int, commands);
        ScriptedPrompter prompter;
        prompter.printers << printer(QStringLiteral("P1"));
        FakeOffice shell;
        shell.officeExit = officeExit;
        shell.writesPdf = writesPdf;
        shell.lpExit = lpExit;
        ReportOutput output(OutputChoice::Print, {});
        XlsxReport& report = output.report();
        fillPrintPages(report);
        // Each case must throw AppError rather than return false.
        QVERIFY_THROWS_EXCEPTION(AppError, output.doPrint());
        QCOMPARE(shell.commands.size(), commands);
    }

    // The sample converted by the real LibreOffice: one page per short sheet, the long sheet over
    // two pages with its heading rows repeated, formulas computed afresh.
    void realLibreOfficeMakesThePdf() {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("LibreOffice or poppler-utils are not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("sample.pdf"));
        ScriptedPrompter prompter;
        prompter.printers << printToFile(pdf);
        ReportOutput output(OutputChoice::Print, {});
        XlsxReport& report = output.report();
        // The checks below expect four pages, the long sheet spanning pages 1 and 2 and the sums
        // on page 4.
        fillSample(report, 60);
        QVERIFY(output.doPrint());
        QVERIFY(QFile::exists(pdf));

        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        // pdfinfo reports the page count on a 'Pages:' line.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n"))), qPrintable(info));
        // Extracts the text of page n alone, from -f n to -l n, written to standard output ('-').
        auto page = [&](int n) {
            return run(QStringLiteral("pdftotext"),
                       {QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"), QString::number(n),
                        pdf, QStringLiteral("-")});
        };
        const QString first = page(1), second = page(2), sums = page(4);
        QVERIFY2(first.contains(QStringLiteral("サンプル帳票")) &&
                     first.contains(QStringLiteral("【 山田農園第一支所 】")),
                 qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("摘要1")));
        QVERIFY2(first.contains(QStringLiteral("900")), qPrintable(first)); // E5-F5 computed
        QVERIFY(!first.contains(QStringLiteral("D1")));                     // hidden columns stay hidden
        // The heading rows are printed again above the rest of the rows.
        QVERIFY2(second.contains(QStringLiteral("2024 年度")) && second.contains(QStringLiteral("借方金額")),
                 qPrintable(second));
        QVERIFY(second.contains(QStringLiteral("摘要60")));
        QVERIFY2(sums.contains(QStringLiteral("1,234")) && sums.contains(QStringLiteral("1,034")),
                 qPrintable(sums));
        QVERIFY(sums.contains(QStringLiteral("勘定")) && sums.contains(QStringLiteral("補助")));
        // The template's ひな形の値 must not reach the printed sums page.
        QVERIFY(!sums.contains(QStringLiteral("ひな形の値")));
    }
};

ZEPU_TEST_CLASS(ReportPrintTest)
#include "ReportPrintTest.moc"
