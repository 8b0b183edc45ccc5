/*
 * Unit tests of the workbook writer's smaller pieces, each a Qt data-driven slot whose _data table
 * lists inputs and expected results: cell addresses parsed and printed, formulas moved with their
 * cell, sheet names cleaned and made unique, text escaped for the workbook XML, and texts pooled
 * once. The last slot runs XlsxReport end to end on a template from writeForeignTemplate, saves it
 * and reads it back with XlsxFile. It checks that renamed sheets reach formulas and defined names
 * and that some parts are dropped.
 */
#include "SampleReport.h"
#include "XlsxFile.h"

#include "support/TestMain.h"
#include "workbook/CellAddress.h"
#include "workbook/SheetNames.h"
#include "workbook/StringPool.h"
#include "workbook/XlsxReport.h"
#include "workbook/XmlOut.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

using namespace zepu::workbook;
using zepu::test::writeForeignTemplate;
using zepu::test::XlsxFile;

class WorkbookPartsTest : public QObject {
    Q_OBJECT

private slots:
    // Columns and rows are zero-based: $AB$10 is column 27 (A to Z are 0 to 25, AA is 26) and row
    // 9; XFD1048576 is the largest cell, column 16383 and row 1048575. An address outside that
    // grid, or not letters followed by digits, gives no cell.
    void addresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("column"); // -1: no cell
        QTest::addColumn<int>("row");
        QTest::newRow("A2") << "A2" << 0 << 1;
        QTest::newRow("absolute") << "$AB$10" << 27 << 9;
        QTest::newRow("lower case") << "g2" << 6 << 1;
        QTest::newRow("last cell") << "XFD1048576" << 16383 << 1048575;
        QTest::newRow("row 0") << "A0" << -1 << 0;
        QTest::newRow("column past XFD") << "XFE1" << -1 << 0;
        QTest::newRow("row past the grid") << "A1048577" << -1 << 0;
        QTest::newRow("digits first") << "1A" << -1 << 0;
        QTest::newRow("no row") << "A" << -1 << 0;
        QTest::newRow("trailing text") << "A1B" << -1 << 0;
        QTest::newRow("empty") << "" << -1 << 0;
    }
    void addresses() {
        QFETCH(QString, address);
        QFETCH(int, column);
        QFETCH(int, row);
        const auto at = parseAddress(address.toStdString());
        QCOMPARE(at.has_value(), column >= 0);
        if (!at) return;
        QCOMPARE(at->column, column);
        QCOMPARE(at->row, row);
        // addressOf prints the canonical form, so the round trip compares with the input
        // upper-cased and without $: g2 comes back as G2.
        QCOMPARE(QString::fromStdString(addressOf(*at)), address.toUpper().remove(QLatin1Char('$')));
    }

    // Relative parts of a reference move by the given rows and columns, and $-fixed parts stay:
    // $E$5+E$5+$E5 moved 2 rows and 1 column gives $E$5+F$5+$E7. Quoted text, numbers, function
    // names with digits, names and the bracketed book index are left as they are; a reference
    // moved off the grid becomes #REF!, as A1 moved up a row.
    void formulasMoveWithTheirCell_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("moved");
        QTest::newRow("relative") << "E5-F5" << 3 << 0 << "E8-F8";
        QTest::newRow("absolute parts stay") << "$E$5+E$5+$E5" << 2 << 1 << "$E$5+F$5+$E7";
        QTest::newRow("range") << "SUM(A1:B2)" << 1 << 0 << "SUM(A2:B3)";
        QTest::newRow("whole rows") << "SUM(1:4)+SUM($1:$4)" << 2 << 0 << "SUM(3:6)+SUM($1:$4)";
        QTest::newRow("whole columns") << "SUM(A:B)" << 0 << 1 << "SUM(B:C)";
        QTest::newRow("other sheet") << "'売上 明細'!A1+Sheet1!B2" << 1 << 0 << "'売上 明細'!A2+Sheet1!B3";
        QTest::newRow("texts stay") << "\"A1\"&A1&\"\"\"B2\"" << 1 << 0 << "\"A1\"&A2&\"\"\"B2\"";
        QTest::newRow("functions with digits")
            << "LOG10(A1)+ATAN2(B1,C1)" << 1 << 0 << "LOG10(A2)+ATAN2(B2,C2)";
        QTest::newRow("numbers") << "1.5E+10*A1+2E3" << 1 << 0 << "1.5E+10*A2+2E3";
        QTest::newRow("names") << "TRUE+税額_A1+A1" << 1 << 0 << "TRUE+税額_A1+A2";
        QTest::newRow("bracketed") << "[1]Sheet1!A1" << 1 << 0 << "[1]Sheet1!A2";
        QTest::newRow("off the top") << "A1+B2" << -1 << 0 << "#REF!+B1";
        QTest::newRow("off the right") << "XFD1" << 0 << 1 << "#REF!";
    }
    void formulasMoveWithTheirCell() {
        QFETCH(QString, formula);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(QString, moved);
        QCOMPARE(QString::fromStdString(shiftFormula(formula.toStdString(), rows, columns)), moved);
    }

    void sheetNames_data() {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("name");
        const QString long40 = QString(40, QChar(0x7530)); // 田 x 40
        QTest::newRow("kept") << "(2024) 山田農園" << QStringList{} << "(2024) 山田農園";
        QTest::newRow("trailing blank kept") << "(農業所得用①) " << QStringList{} << "(農業所得用①) ";
        QTest::newRow("forbidden characters") << "a[b]c:d*e?f/g\\h" << QStringList{} << "a_b_c_d_e_f_g_h";
        QTest::newRow("quotes at the ends") << "'見出し'" << QStringList{} << "_見出し_";
        QTest::newRow("at most 31") << long40 << QStringList{} << QString(31, QChar(0x7530));
        QTest::newRow("empty takes the template's") << "" << QStringList{} << "TEMPLATE";
        QTest::newRow("collision") << "(2024) 山田" << QStringList{"(2024) 山田"} << "(2024) 山田 (2)";
        QTest::newRow("collision ignores case") << "Data" << QStringList{"data", "DATA (2)"} << "Data (3)";
        QTest::newRow("long collision is cut")
            << long40 << QStringList{QString(31, QChar(0x7530))} << QString(27, QChar(0x7530)) + " (2)";
        QTest::newRow("pair not split") << QString(30, QChar(0x7530)) + QString::fromUtf8("𠮷")
                                        << QStringList{} << QString(30, QChar(0x7530));
    }
    void sheetNames() {
        QFETCH(QString, wanted);
        QFETCH(QStringList, taken);
        QFETCH(QString, name);
        QCOMPARE(uniqueSheetName(validSheetName(wanted, QStringLiteral("TEMPLATE")), taken), name);
    }

    // A printed book makes one sheet of the template's name per page, thousands in a long run: each
    // gets the next free suffix without the names before it being tried again.
    void thousandsOfSheetsOfOneName() {
        // The set starts with SAMPLESHT (3) taken, so the first names skip (3): 20000 requests
        // give the bare name and suffixes 2 and 4 to 20001. The time bound catches a search that
        // tries every suffix from (2) again on each call.
        SheetNameSet names;
        names.insert(QStringLiteral("SAMPLESHT (3)"));
        QElapsedTimer timer;
        timer.start();
        QStringList given;
        for (int i = 0; i < 20000; ++i)
            given << names.add(QStringLiteral("SAMPLESHT"));
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(given.mid(0, 3), (QStringList{"SAMPLESHT", "SAMPLESHT (2)", "SAMPLESHT (4)"}));
        QCOMPARE(given.last(), QStringLiteral("SAMPLESHT (20001)"));
        // A name differing only in case collides and takes the next free number, keeping its own
        // letters. A name already carrying a free suffix is kept as asked, and the next bare
        // request steps past it to (20004).
        QCOMPARE(names.add(QStringLiteral("sampleSHT")), QStringLiteral("sampleSHT (20002)"));
        QCOMPARE(names.add(QStringLiteral("SAMPLESHT (20003)")), QStringLiteral("SAMPLESHT (20003)"));
        QCOMPARE(names.add(QStringLiteral("SAMPLESHT")), QStringLiteral("SAMPLESHT (20004)"));
    }

    // Markup characters become entities except the apostrophe; CR LF and a lone CR both become LF;
    // a control character is written as _xHHHH_, and an underscore starting text shaped like such
    // an escape is itself written as _x005F_, so reading back does not decode it. An underscore
    // elsewhere is left.
    void textsAreEscapedForTheWorkbook_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("xml");
        QTest::newRow("markup") << "a&b<c>\"d'"
                                << "a&amp;b&lt;c&gt;&quot;d'";
        QTest::newRow("CR LF becomes LF") << "勘定\r\n補助"
                                          << "勘定\n補助";
        QTest::newRow("lone CR") << "a\rb"
                                 << "a\nb";
        QTest::newRow("control character") << QString::fromLatin1("a\x01z") << "a_x0001_z";
        QTest::newRow("looks like an escape") << "_x0041_"
                                              << "_x005F_x0041_";
        QTest::newRow("underscore alone") << "a_b_x1"
                                          << "a_b_x1";
    }
    void textsAreEscapedForTheWorkbook() {
        QFETCH(QString, text);
        QFETCH(QString, xml);
        std::string out;
        appendEscaped(out, text.toStdString());
        QCOMPARE(QString::fromStdString(out), xml);
        // The round trip through unescapeWorkbookText is checked only for texts with no CR, which
        // cannot come back from LF, and no & or <.
        if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('&')) &&
            !text.contains(QLatin1Char('<')))
            QCOMPARE(QString::fromStdString(unescapeWorkbookText(out)), text);
    }

    // Each distinct text gets one id; interning it again returns the same id and does not grow the
    // pool. The empty text is pooled like any other, once, making 5001.
    void poolKeepsEachTextOnce() {
        StringPool pool;
        std::vector<std::uint32_t> ids;
        for (int i = 0; i < 5000; ++i)
            ids.push_back(pool.intern("摘要" + std::to_string(i)));
        QCOMPARE(pool.size(), 5000u);
        for (int i = 0; i < 5000; ++i) {
            QCOMPARE(pool.intern("摘要" + std::to_string(i)), ids[static_cast<std::size_t>(i)]);
            QCOMPARE(std::string(pool.at(ids[static_cast<std::size_t>(i)])), "摘要" + std::to_string(i));
        }
        QCOMPARE(pool.intern(""), pool.intern(""));
        QCOMPARE(pool.size(), 5001u);
    }

    // A template written by another program: shared formulas, a formula naming the other sheet,
    // phonetic readings and rich text in the shared strings, an inline string, a print area, a
    // drawing, printer settings.
    void templateOfAnotherProgram() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("other.xlsx"));
        writeForeignTemplate(path);
        XlsxReport report;
        report.setFileName(path);
        report.startFile();
        report.pageBegin(QStringLiteral("明細"));
        // The template is read as it comes: the first shared string without its reading, the
        // rich-text runs joined, the inline string, and B3's part of the shared formula moved one
        // row from A2*2.
        QCOMPARE(report.pos(0, 0).value(), QStringLiteral("仕訳帳"));
        QCOMPARE(report.pos(1, 0).value(), QStringLiteral("太字 普通"));
        QCOMPARE(report.pos(2, 0).value(), QStringLiteral("直接"));
        QCOMPARE(report.pos(1, 2).value(), QStringLiteral("=A3*2"));
        // A row copied onto itself, as a statement fills the first detail row of a fresh page,
        // keeps the merge it takes part in.
        report.rowCopy(1);
        report.rowPaste(1);
        // Both sheets are renamed with a blank in the name, so the saved references to them are
        // quoted.
        report.setPageName(QStringLiteral("明細 2024"));
        report.pageEnd();
        report.pageBegin(QStringLiteral("表紙"));
        report.setPageName(QStringLiteral("表紙 2024"));
        const QString out = dir.filePath(QStringLiteral("out.xlsx"));
        // 表紙 was begun and not ended; saveFile still writes it as the second sheet.
        report.saveFile(out);

        XlsxFile file(out);
        const QString sheet = QStringLiteral("明細 2024");
        QCOMPARE(file.sheetNames(), (QStringList{sheet, QStringLiteral("表紙 2024")}));
        // References to the first sheet, quoted or not, take its new name in quotes; the text
        // literal "表紙!" is left as written.
        QCOMPARE(file.cell(sheet, "C2").formula, QStringLiteral("'表紙 2024'!A1&\"表紙!\"&'表紙 2024'!B1"));
        // The print area was local to sheet index 1 in the template; 明細 is output first, so it is
        // saved under index 0 with the new name. A name with no localSheetId is looked up as -1.
        QCOMPARE(file.definedName(QStringLiteral("_xlnm.Print_Area"), 0),
                 QStringLiteral("'明細 2024'!$A$1:$C$9"));
        QCOMPARE(file.definedName(QStringLiteral("税率"), -1), QStringLiteral("0.1"));
        QCOMPARE(file.definedName(QStringLiteral("範囲"), -1), QString()); // pointed into a sheet not output
        // B3 is saved with its own formula rather than a share of B2's, and formulas lose their
        // cached values.
        QCOMPARE(file.cell(sheet, "B3").formula, QStringLiteral("A3*2"));
        QCOMPARE(file.merges(sheet), QStringList{QStringLiteral("C2:C3")});
        QVERIFY(!file.cell(sheet, "B2").hasCachedValue);
        QCOMPARE(file.cell(sheet, "A1").value, QStringLiteral("仕訳帳")); // without its reading
        QCOMPARE(file.cell(sheet, "B1").value, QStringLiteral("太字 普通"));
        QCOMPARE(file.cell(sheet, "C1").value, QStringLiteral("直接"));
        // The drawing and dimension are dropped, the pageSetup keeps its paper size without its
        // relationship id, and the calculation chain part is gone.
        const auto root = file.sheet(sheet);
        QVERIFY(!root.child("drawing"));
        QVERIFY(!root.child("dimension"));
        QCOMPARE(root.child("pageSetup").attribute("paperSize").as_int(), 9);
        QVERIFY(!root.child("pageSetup").attribute("r:id"));
        QVERIFY(!file.hasPart("xl/calcChain.xml"));
        // The saved workbook part is read at xl/workbook.xml, although the template kept it at
        // xl/book.xml; its view starts at the first tab, with firstSheet removed.
        const auto view =
            file.xml("xl/workbook.xml").document_element().child("bookViews").child("workbookView");
        QCOMPARE(view.attribute("activeTab").as_int(), 0);
        QVERIFY(!view.attribute("firstSheet"));
    }
};

ZEPU_TEST_CLASS(WorkbookPartsTest)
#include "WorkbookPartsTest.moc"
