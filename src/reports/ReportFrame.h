#pragma once

#include "reports/XlsxReport.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

class QSqlQuery;

namespace zepu::reports {

// The output choice of the criteria screens (rgbPRT).
enum class OutputChoice { Print = 0, Workbook = 1 };

// How a run ended.
enum class RunOutcome {
    Done,      // printed or saved
    Nothing,   // no row selected: nothing to print or save
    Cancelled, // the user stopped it, or cancelled the printer choice or the save dialog: nothing written
};

// The key of a selected row for the control breaks: year, accounting unit and the book's group.
struct RowKey {
    int year = 0;
    int unit = 0;
    qint64 group = 0;
    bool operator==(const RowKey&) const = default;
};

// The page the frame fills: the current detail row of the current sheet, and the counts a book's
// writers move. Column k of the detail row is sheet column k.
class ReportPage {
public:
    explicit ReportPage(XlsxReport& report) : report_(report) {}

    void set(int column, const QString& text);
    QString get(int column);
    // Puts a further detail row below the first one of the page (a copy of it) unless the page has
    // none yet. The copy's cells that its line leaves unwritten are emptied by finishRow, so no
    // value of the first row stays in them. // RowCopy, RowPaste, srPRTCLR1
    void newDetailRow();
    // Empties the cells of the last copied row that were not written; before a page or sheet ends.
    void finishRow();
    // The detail row just written counts on the page. Adds to iMCNT and iLCNT.
    void countRow() {
        ++rowsBelow_;
        ++pageLines_;
    }
    int pageLines() const { return pageLines_; } // iLCNT
    void resetPage(int firstCount) {
        finishRow();
        pageLines_ = firstCount;
        rowsBelow_ = 0;
        copied_ = false;
    }

    XlsxReport& report() { return report_; }
    int columns = 0; // cells a new detail row clears
    int year = 0;          // iS_AKNEN
    int unit = 0;          // iS_AKTAN
    QString unitName;      // sS_AKTAN, trimmed and cut to 60 bytes

private:
    static constexpr int firstDetailRow = 4; // iRow, sheet row 5
    XlsxReport& report_;
    int pageLines_ = 0; // iLCNT
    int rowsBelow_ = 0; // iMCNT
    bool copied_ = false;           // the page's first detail row is held for pasting
    std::vector<char> unwritten_;   // cells of the last pasted row not written yet
    int pastedRow_ = -1;
};

// What a book gives the output frame: its template, its query and its row functions. The frame
// walks the rows with control breaks on year, accounting unit and the book's group, starts a
// sheet (or a printed page) per unit and prints or saves the workbook.
class ReportBook {
public:
    virtual ~ReportBook() = default;

    virtual QString templateFile() const = 0;  // "AP1010XL.xlsx"
    virtual QString templateSheet() const = 0; // "AP1010SHT"
    virtual QString title() const = 0;         // of the proposed file name, "仕訳帳"
    virtual int columns() const = 0;           // cells of a detail row
    virtual QString unitCell() const { return QStringLiteral("G2"); }
    virtual int firstPageCount() const { return 4; } // lines counted before the first detail row
    virtual bool breaksPage(const ReportPage& page) const { return page.pageLines() >= 18; }

    // The statement and its bound values.
    virtual QString querySql() const = 0;
    virtual QVariantList queryValues() const = 0;
    // Shown on the message line once the rows are selected.
    virtual QString startedText() { return {}; }

    virtual RowKey key(const QSqlQuery& row) const = 0;
    virtual bool isTarget(const QSqlQuery& row) const = 0;        // srPRTM11
    virtual void writeHeading(ReportPage&) {}                     // the book's own heading cells
    virtual void writeRow(ReportPage& page, const QSqlQuery& row) = 0; // srPRTM12 to srPRTM14
    virtual bool groupWrote() const = 0;                          // bMSAIFLG
    virtual void endGroup(ReportPage& page) = 0;                  // srPRTT10
};

// What the frame shows while it runs.
struct RunDisplay {
    std::function<void(const QString&)> status; // the message line
    QString progressCaption;                    // of the progress dialog
};

// Runs a book from its selected rows to the printed or saved workbook. Every run starts from a clean
// state; a cancelled or failed run prints and saves nothing. // srPRTMAIN
RunOutcome runReport(ReportBook& book, OutputChoice choice, const QString& yearText, const RunDisplay& display);

} // namespace zepu::reports
