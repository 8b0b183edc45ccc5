#pragma once

#include "data/Transaction.h"
#include "reports/ReportOutput.h"
#include "workbook/XlsxReport.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

class QSqlQuery;

namespace zepu::reports {

// The key of a selected row for the control breaks: year, accounting unit and the book's group.
struct RowKey {
    int year = 0;
    int unit = 0;
    qint64 group = 0;
    bool operator==(const RowKey&) const = default;
};

// The page the frame fills: the current detail row of the current sheet, and the counts a book's
// writers move. Column k of the detail row is sheet column k. The frame starts an accounting unit's
// sheet (or first printed page) when the unit's first detail row is due, so a unit whose rows write
// nothing leaves no sheet.
class ReportPage {
public:
    explicit ReportPage(workbook::XlsxReport& report) : report_(report) {}

    void set(int column, const QString& text);
    // set(column, fixedDigits(value, width)), written without a text in between.
    void setDigits(int column, qint64 value, int width);
    QString get(int column);
    // Puts a further detail row below the first one of the page (a copy of it) unless the page has
    // none yet. The copy's cells that its line leaves unwritten are emptied by finishRow, so no
    // value of the first row stays in them. // RowCopy, RowPaste, srPRTCLR1
    void newDetailRow();
    // A book with pattern rows (patternRows, from the first detail row down): the next detail row
    // is a copy of pattern row `pattern` as the template holds it, whatever the page already shows
    // there. // RowCopy, RowPaste
    void newRowFrom(int pattern);
    // Empties the cells of the last copied row that were not written; before a page or sheet ends.
    void finishRow();
    // The detail row just written counts on the page. Adds to iMCNT and iLCNT.
    void countRow(int lines = 1) {
        ++rowsBelow_;
        pageLines_ += lines;
    }
    int pageLines() const { return pageLines_; } // iLCNT
    void resetPage(int firstCount) {
        finishRow();
        pageLines_ = firstCount;
        rowsBelow_ = 0;
        copied_ = false;
    }
    // Ends the printed page and goes on at the top of the next one, under the heading; for a book
    // that breaks its pages itself.
    void breakPage() {
        if (pageBreaker) pageBreaker();
    }

    workbook::XlsxReport& report() { return report_; }
    int columns = 0;                   // cells a new detail row clears
    int patternRows = 0;               // 0: every detail row is a copy of the page's first one
    bool printing = false;             // pages break only when printing
    int year = 0;                      // iS_AKNEN
    int unit = 0;                      // iS_AKTAN
    QString unitName;                  // sS_AKTAN, trimmed and cut to 60 bytes
    std::function<void()> unitStarter; // the frame's start of the unit's sheet, due before its first row
    std::function<void()> pageBreaker; // the frame's page break

private:
    static constexpr int firstDetailRow = 4; // iRow, sheet row 5
    void startUnitIfDue();
    workbook::XlsxReport& report_;
    int pageLines_ = 0;           // iLCNT
    int rowsBelow_ = 0;           // iMCNT
    bool copied_ = false;         // the page's first detail row is held for pasting
    bool patternsKept_ = false;   // the pattern rows are held for pasting
    std::vector<char> unwritten_; // cells of the last pasted row not written yet
    int pastedRow_ = -1;
};

// Cell texts the books share: a number in fixed-width digits with the sign before them ("000000"),
// and a yyyymmdd date as year/month/day without leading zeros.
QString fixedDigits(qint64 value, int width);
QString slashDate(qint64 ymd);

// fitColumn of the texts a book cuts again on every line (account names, descriptions), each
// worked out once per width.
class FittedTexts {
public:
    QString operator()(const QString& text, int bytes);

private:
    QHash<QString, QString> fitted_[64]; // by width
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
    virtual int patternRows() const { return 0; }    // see ReportPage::newRowFrom
    // Asked before every target row when printing; a book that breaks its pages itself says false.
    virtual bool breaksPage(const ReportPage& page) const { return page.pageLines() >= 18; }

    // Before the run's read begins: what the book's statement needs of the file itself (its
    // indexes). Making one writes the file, which the run's read must not.
    virtual void prepareFile() {}
    // In the run's read, before the rows are selected: work tables and look-ups the statement or
    // the writers need.
    virtual void prepare() {}
    // The statement and its bound values.
    virtual void buildQuery(QString* sql, QVariantList* values) const = 0;
    QString querySql() const;
    QVariantList queryValues() const;
    // Shown on the message line once the rows are selected.
    virtual QString startedText() { return {}; }

    virtual RowKey key(const QSqlQuery& row) const = 0;
    virtual void startGroup(const QSqlQuery&) {}           // srPRTM01, at a group's first row
    virtual bool isTarget(const QSqlQuery& row) const = 0; // srPRTM11
    // A row that is no target: it prints nothing, but a book may still count its amounts.
    virtual void leaveOut(const QSqlQuery&) {}
    virtual void writeHeading(ReportPage&) {} // the book's own heading cells
    // Writes a target row's detail rows, each begun with newDetailRow or newRowFrom.
    virtual void writeRow(ReportPage& page, const QSqlQuery& row) = 0; // srPRTM12 to srPRTM14
    virtual bool groupWrote() const = 0;                               // bMSAIFLG: the group wrote a row
    virtual void endGroup(ReportPage& page) = 0;                       // srPRTT10
    // After the last group of an accounting unit that wrote one, before its sheet or page ends.
    virtual void endUnit(ReportPage&) {} // srPRTT20
};

// What the frame shows while it runs.
struct RunDisplay {
    std::function<void(const QString&)> status; // the message line, in the working colour
    QString progressCaption;                    // of the progress dialog
};

// The read of one run: everything the run shows (the report range, names, balances, lines) is read
// in one transaction, so its output shows one state of the file. Another program's commit waits for
// the read to end and, past its busy wait, is refused with the busy text. The read writes only the
// program's own work tables, never taking the file's write lock. A run ends it once its last line is
// read, before the printer choice or the save dialog wait for the user; a failed or stopped run's
// read ends when the object goes.
class RunRead {
public:
    RunRead() : transaction_(data::DataModule::instance(), data::Transaction::Writes::ProgramTablesOnly) {}
    void end() { transaction_.commit(); }

private:
    data::Transaction transaction_;
};

// Runs a book from its selected rows to the printed or saved workbook. Every run starts from a clean
// state; a cancelled or failed run prints and saves nothing. // srPRTMAIN
RunOutcome runReport(ReportBook& book, OutputChoice choice, const QString& yearText,
                     const RunDisplay& display);

} // namespace zepu::reports
