#pragma once

#include "data/Money.h"
#include "platform/Prompter.h"
#include "reports/SheetData.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace zepu::reports {

class Workbook;

// The report control of the report screens: fills a copy of a template workbook sheet by sheet and
// cell by cell, then saves it as a workbook or prints it. Rows and columns count from 0 (column 0
// is A, row 0 is the sheet's first row). Every failure throws AppError.
//
// A run: setFileName, startFile, pageBegin(template sheet) [, setPrintTitle], pageStart, cell and
// row writes, [pageNext, pageStart: a fresh copy of the sheet for the next printed page,]
// [setPageName,] pageEnd, … then setPrinter + doPrint, or saveFile / saveWithDialog.
class XlsxReport {
public:
    // One cell of the page that was current when it was asked for.
    class Cell {
    public:
        QString value() const;  // what the cell holds: its text, or a number as plain digits
        double number() const;  // the number the cell holds; a text of digits counts; else 0
        void setValue(const QString& text); // the cell shows the text; an empty text empties it
        void setNumber(double value);
        void setNumber(data::Money amount); // exactly, all 64 bits
        void clear(); // the value goes, the format stays
        int column() const { return column_; }
        int row() const { return row_; }

    private:
        friend class XlsxReport;
        Cell(XlsxReport* report, std::uint64_t run, int sheet, int column, int row)
            : report_(report), run_(run), sheet_(sheet), column_(column), row_(row) {}
        XlsxReport* report_;
        std::uint64_t run_;
        int sheet_;
        int column_;
        int row_;
    };

    XlsxReport();
    ~XlsxReport();
    XlsxReport(const XlsxReport&) = delete;
    XlsxReport& operator=(const XlsxReport&) = delete;

    // FileName: the template workbook; a Windows path is mapped into the install root.
    void setFileName(const QString& path);
    QString fileName() const { return fileName_; }
    // Start._File: opens the template and starts a new output workbook with no sheets.
    void startFile();

    // Page._Begin: a new output sheet, a copy of the named template sheet, takes the writes.
    void pageBegin(const QString& templateSheet);
    // Page._Start: called before the first write of a page. After pageNext it begins a fresh copy of
    // the current template sheet, so that the next printed page starts on its own from row 0.
    void pageStart();
    // Page._Next: the current page is complete.
    void pageNext();
    // Page.Name: the name of the current sheet in the saved workbook (made valid and unique on output).
    void setPageName(const QString& name);
    // Page._End: the current sheet takes no more writes.
    void pageEnd();
    // Page.Attr.PrintTitle: the rows (and columns, -1 for none) printed on every page of every
    // output sheet, those begun before and after the call alike.
    void setPrintTitle(int firstRow, int lastRow, int firstColumn = -1, int lastColumn = -1);

    // Cell("A2") and Pos(column, row): cells of the current page.
    Cell cell(const QString& address);
    Cell pos(int column, int row);

    // RowCopy(source) then RowPaste(destination): the destination row of the current page becomes
    // a copy of the source row as it was when copied: height, formats, values, formulas and the
    // merges within the row.
    void rowCopy(int sourceRow);
    void rowPaste(int destinationRow);
    // Pastes the copy last taken of `sourceRow`: a book with several pattern rows copies each once
    // and pastes any of them.
    void rowPaste(int destinationRow, int sourceRow);

    // Option.SetPrinter: the user chooses the printer; false when the choice was cancelled, and
    // then doPrint prints nothing.
    bool setPrinter();
    // Out.DoPrint: prints the output workbook on the chosen printer, or into the PDF file chosen
    // in the printer dialog; asks for the printer first when none was asked for. False when
    // nothing was printed because the choice was cancelled. A book of more than a few hundred
    // sheets is converted in parts: one print job still, but page numbers in headers and footers
    // count within each part, and printing into a file writes a numbered file for each part.
    bool doPrint();
    // Out._File: writes the output workbook at the path as .xlsx. It is written beside the path
    // and then put in place, so a failed save never leaves a broken workbook.
    void saveFile(const QString& path);
    // The save dialog with the default name and filter the caller gives ("text|*.ext|…" or Qt's
    // form), then saveFile; false when the user cancels, and then nothing is written. `mayWrite`,
    // when given, sees the chosen path (mapped) first: when it refuses, having told the user why,
    // the dialog comes again.
    using PathCheck = std::function<bool(const QString& path)>;
    bool saveWithDialog(const QString& defaultName, const QString& filter, const PathCheck& mayWrite = {});

    // Turns a filter of the form "EXCELファイル(*.xlsx)|*.xlsx|…" into the dialog's form.
    static QString dialogFilter(const QString& filter);

private:
    // The frame fills its pages row by row: the rows it finished may leave memory.
    friend class ReportPage;
    void completeRows(int firstRow, int endRow);
    void setAscii(int column, int row, std::string_view text); // of the current page

    // A sheet that no longer takes the writes keeps its texts in the workbook's pool.
    void settle(int sheet);
    Workbook& book() const;
    Workbook& bookOf(const Cell& cell) const; // throws when the cell's workbook was replaced
    int currentSheet() const;
    static void checkPosition(int column, int row);

    QString fileName_;
    std::unique_ptr<Workbook> book_;
    std::uint64_t run_ = 0; // counts startFile calls: cells of an earlier workbook are stale
    int current_ = -1;      // sheet that takes the writes
    int lastSheet_ = -1;    // sheet of the last page, for pageStart after pageNext
    bool nextPending_ = false;
    std::map<int, Row> copies_; // by source row
    int copiedFrom_ = -1;
    std::optional<platform::Prompter::PrinterChoice> printer_;
};

} // namespace zepu::reports
