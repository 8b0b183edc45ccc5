/*
 * Gives the workbook tests their inputs: the path of the sample template the build writes, a fill
 * routine that drives XlsxReport with the page, cell and row calls the reports make, and a
 * hand-built package laid out the way another spreadsheet program lays one out. fillSample begins
 * each page with pageBegin on a template sheet, and the local unit helper does the rest of one
 * accounting unit, from pageStart to pageEnd. The values and page names written here are what the
 * tests compare against after saving, so a change here has to be matched there, as in the sheet
 * names declared beside fillSample.
 */
#include "SampleReport.h"

#include "workbook/ZipPackage.h"

namespace zepu::test {

using workbook::XlsxReport;

// ZEPU_TEMPLATE_DIR is joined to the file name by literal concatenation, so the folder is fixed
// when the tests are built.
QString sampleTemplate() {
    return QStringLiteral(ZEPU_TEMPLATE_DIR "/SAMPLEXL.xlsx");
}

namespace {
// Needs a page already begun; it writes the heading cells, then `rows` detail rows from zero-based
// row 4 (sheet row 5), then names and ends the page. With 50 rows the details fill sheet rows 5 to
// 54.
void unit(XlsxReport& report, const QString& name, int rows) {
    report.pageStart();
    report.cell(QStringLiteral("A2")).setValue(QStringLiteral("2024 年度"));
    report.cell(QStringLiteral("E2")).setValue(QStringLiteral("【 ") + name + QStringLiteral(" 】"));
    for (int i = 0; i < rows; ++i) {
        const int row = 4 + i;
        // The first detail row is the template's own; each later one is a paste of it, so it takes
        // that row's height, formats, C:D merge and the column G formula moved to its row (E5-F5
        // down to E54-F54). The paste also brings the template's values, so the value cells are
        // blanked before writing; columns 3 and 6 are left alone, as D lies inside the merge and G
        // holds the formula.
        if (i > 0) {
            report.rowCopy(4);
            report.rowPaste(row);
            for (int c : {0, 1, 2, 4, 5, 7, 8})
                report.pos(c, row).setValue(QString()); // the value cells
        }
        // The day cycles through 1 to 30 with two digits: i = 0 and i = 30 both give 2024/04/01.
        // Column B is six digits with leading zeros, 000001 for i = 0.
        report.pos(0, row).setValue(QStringLiteral("2024/04/%1").arg(i % 30 + 1, 2, 10, QLatin1Char('0')));
        report.pos(1, row).setValue(QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
        report.pos(2, row).setValue(QStringLiteral("摘要%1").arg(i + 1));
        // Amounts go in as numbers, so the saved cells carry no text type; for i = 2, E is 3000
        // and F is 300.
        report.pos(4, row).setNumber(1000.0 * (i + 1));
        report.pos(5, row).setNumber(100.0 * (i + 1));
        report.pos(8, row).setValue(QStringLiteral("D%1").arg(i + 1));
    }
    // Only the first eight characters of the unit name are used; both units share them, so the
    // second page asks for the same name and is given the suffix " (2)" (sampleSecondSheet).
    report.setPageName(QStringLiteral("(2024) ") + name.left(8));
    report.pageEnd();
}
} // namespace

void fillSample(XlsxReport& report, int detailRows) {
    report.setFileName(sampleTemplate());
    report.startFile();
    report.pageBegin(QStringLiteral("SAMPLESHT"));
    // Given once, after the first pageBegin, yet saved for every output sheet as rows $1:$4; the
    // -1 pair gives no title columns.
    report.setPrintTitle(0, 3, -1, -1);
    unit(report, QStringLiteral("山田農園第一支所"), detailRows);
    // unit ended the first page, so this begins a fresh copy of SAMPLESHT; its five rows reach
    // sheet row 9.
    report.pageBegin(QStringLiteral("SAMPLESHT"));
    unit(report, QStringLiteral("山田農園第一支所北"), 5);

    // SUMSHT's B4 holds the template formula B2-B3. B2 is written, read back through a handle and
    // added to: 1000 + 234 = 1234, still a number.
    report.pageBegin(QStringLiteral("SUMSHT"));
    report.pos(1, 1).setNumber(1000);
    XlsxReport::Cell income = report.pos(1, 1);
    income.setNumber(income.number() + 234);
    report.cell(QStringLiteral("B3")).setNumber(200);
    // B5 is cleared, not removed: the saved cell keeps its format and has no value.
    report.pos(1, 4).clear();
    XlsxReport::Cell label = report.pos(0, 5);
    label.setValue(QStringLiteral("勘定"));
    // Appending CR LF and a second part makes the two-line text; the saved cell holds it with LF.
    label.setValue(label.value() + QStringLiteral("\r\n補助"));
    // The trailing blank stays in the sheet name (sampleSumSheet).
    report.setPageName(QStringLiteral("(集計表) "));
    report.pageEnd();
}

// Each part uses names a reader cannot assume: the workbook at xl/book.xml behind an absolute
// Target, relationship ids a to d, the prefix rel: on the sheet ids, sheets under xl/sheets/,
// shared strings in strings.xml. The second sheet, 明細, is the active one (activeTab 1).
void writeForeignTemplate(const QString& path) {
    workbook::ZipWriter zip(path);
    zip.addText("[Content_Types].xml",
                R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)");
    zip.addText(
        "_rels/.rels",
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="/xl/book.xml"/>)"
        R"(</Relationships>)");
    zip.addText(
        "xl/book.xml",
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:rel="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
        R"(<bookViews><workbookView activeTab="1" firstSheet="1"/></bookViews>)"
        R"(<sheets><sheet name="表紙" sheetId="1" rel:id="a"/><sheet name="明細" sheetId="2" rel:id="b"/></sheets>)"
        R"(<definedNames><definedName name="_xlnm.Print_Area" localSheetId="1">明細!$A$1:$C$9</definedName>)"
        R"(<definedName name="税率">0.1</definedName><definedName name="範囲">表紙!$A$1</definedName></definedNames>)"
        R"(<calcPr calcId="191029"/></workbook>)");
    zip.addText(
        "xl/_rels/book.xml.rels",
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="a" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="sheets/s1.xml"/>)"
        R"(<Relationship Id="b" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="sheets/s2.xml"/>)"
        R"(<Relationship Id="c" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="strings.xml"/>)"
        R"(<Relationship Id="d" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/>)"
        R"(</Relationships>)");
    // String 0 carries a phonetic reading after its text; string 1 is two rich-text runs, the
    // second starting with a kept blank.
    zip.addText(
        "xl/strings.xml",
        R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<si><t>仕訳帳</t><rPh sb="0" eb="3"><t>シワケチョウ</t></rPh><phoneticPr fontId="1"/></si>)"
        R"(<si><r><rPr><b/></rPr><t>太字</t></r><r><t xml:space="preserve"> 普通</t></r></si>)"
        R"(</sst>)");
    zip.addText("xl/calcChain.xml",
                R"(<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"/>)");
    zip.addText(
        "xl/sheets/s1.xml",
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData/></worksheet>)");
    // B2 starts a shared formula over B2:B3 that B3 takes by si 0; C2's formula names the first
    // sheet quoted, unquoted and inside a text literal; C2:C3 is merged. The formulas carry cached
    // values, and the dimension, the drawing and the pageSetup's r:id are checked to be gone from
    // the saved copy.
    zip.addText(
        "xl/sheets/s2.xml",
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
        R"(<dimension ref="A1:C3"/><sheetViews><sheetView tabSelected="1" workbookViewId="0"/></sheetViews>)"
        R"(<sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="inlineStr"><is><t>直接</t></is></c></row>)"
        R"(<row r="2"><c r="A2"><v>2</v></c><c r="B2"><f t="shared" ref="B2:B3" si="0">A2*2</f><v>4</v></c>)"
        R"(<c r="C2" t="str"><f>表紙!A1&amp;"表紙!"&amp;'表紙'!B1</f><v>x</v></c></row>)"
        R"(<row r="3"><c r="A3"><v>3</v></c><c r="B3"><f t="shared" si="0"/><v>6</v></c></row></sheetData>)"
        R"(<mergeCells count="1"><mergeCell ref="C2:C3"/></mergeCells>)"
        R"(<pageSetup paperSize="9" r:id="rId9"/><drawing r:id="rId8"/></worksheet>)");
    zip.commit();
}

} // namespace zepu::test
