#pragma once

#include "workbook/SheetData.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace zepu::workbook {

class Workbook;

// The report control of the report screens: fills a copy of a template workbook sheet by sheet and
// cell by cell, then saves it as a workbook. Rows and columns count from 0 (column 0 is A, row 0 is
// the sheet's first row). Every failure throws AppError; it asks the user nothing (the printer and
// save dialogs belong to the reports' output).
//
// A run: setFileName, startFile, pageBegin(template sheet) [, setPrintTitle], pageStart, cell and
// row writes, [pageNext, pageStart: a fresh copy of the sheet for the next printed page,]
// [setPageName,] pageEnd, … then saveFile (or saveSheets, part by part, for a print).
class XlsxReport {
public:
    // One cell of the page that was current when it was asked for.
    class Cell {
    public:
        QString value() const;              // what the cell holds: its text, or a number as plain digits
        double number() const;              // the number the cell holds; a text of digits counts; else 0
        void setValue(const QString& text); // the cell shows the text; an empty text empties it
        void setNumber(double value);
        void setInteger(std::int64_t value); // exactly, all 64 bits (an amount of yen)
        void clear();                        // the value goes, the format stays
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
    // A custom document property of the template opened last; empty when it has none.
    QString templateProperty(const std::string& name) const;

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

    // Out._File: writes the output workbook at the path (a Windows path is mapped into the install
    // root) as .xlsx. It is written beside the path and then put in place, so a failed save never
    // leaves a broken workbook.
    void saveFile(const QString& path);
    // The output sheets from `first`, `count` of them, as a workbook of their own at the path: a
    // long printed book is converted part by part.
    std::size_t sheetCount() const;
    void saveSheets(const QString& path, std::size_t first, std::size_t count);

    // For a frame that fills its pages row by row: the rows it finished may leave memory, and
    // digits and other ASCII texts go in without a conversion (of the current page).
    void completeRows(int firstRow, int endRow);
    void setAscii(int column, int row, std::string_view text);

private:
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
};

} // namespace zepu::workbook
