/*
 * Drives one output Workbook at a time: startFile opens the template into a fresh Workbook and
 * bumps a run counter, pageBegin and pageStart append sheet copies and make the newest one
 * current, and every write goes to the sheet whose index current_ holds. A Cell carries the run
 * and sheet index it was made under, so a Cell from before a later startFile throws instead of
 * touching the new workbook. A sheet is settled whenever it stops being current. Row copies live
 * in a map keyed by source row until the next startFile.
 */
#include "workbook/XlsxReport.h"

#include "platform/AppError.h"
#include "platform/InstallPaths.h"
#include "workbook/CellAddress.h"
#include "workbook/Workbook.h"

#include <cmath>

namespace zepu::workbook {

XlsxReport::XlsxReport() = default;
XlsxReport::~XlsxReport() = default;

void XlsxReport::setFileName(const QString& path) {
    fileName_ = platform::InstallPaths::map(path);
}

void XlsxReport::startFile() {
    // The new workbook replaces the old one only once it has been read.
    auto book = std::make_unique<Workbook>(fileName_);
    book_ = std::move(book);
    // bookOf compares each Cell's stored run with this counter, which is how Cells of the replaced
    // workbook are caught.
    ++run_;
    current_ = -1;
    lastSheet_ = -1;
    nextPending_ = false;
    // Row copies belong to the old workbook's sheets, so they go with it; a rowPaste before a new
    // rowCopy then throws.
    copies_.clear();
    copiedFrom_ = -1;
}

QString XlsxReport::templateProperty(const std::string& name) const {
    return book().property(name);
}

Workbook& XlsxReport::book() const {
    if (!book_) throw AppError(QStringLiteral("帳票のひな形が開かれていません"));
    return *book_;
}

Workbook& XlsxReport::bookOf(const Cell& cell) const {
    if (!book_ || cell.run_ != run_)
        throw AppError(QStringLiteral("帳票のセルが今のブックのものではありません"));
    return *book_;
}

int XlsxReport::currentSheet() const {
    // Called first so that a missing workbook is reported before a missing page.
    book();
    if (current_ < 0) throw AppError(QStringLiteral("帳票のページが開始されていません"));
    return current_;
}

void XlsxReport::checkPosition(int column, int row) {
    if (column < 0 || column >= maxColumns || row < 0 || row >= maxRows)
        throw AppError(QStringLiteral("セルの位置が正しくありません: 列 %1 行 %2").arg(column).arg(row));
}

void XlsxReport::pageBegin(const QString& templateSheet) {
    Workbook& b = book();
    const int index = b.templateIndex(templateSheet);
    if (index < 0)
        throw AppError(QStringLiteral("帳票のひな形にシート「%1」がありません").arg(templateSheet));
    // The sheet being left is settled before the new copy is added; current_ is -1 when no page is
    // open, and settle then does nothing.
    settle(current_);
    b.addSheet(index);
    // The copy is appended, so its index is the last one: with two sheets before the call, the new
    // sheet gets index 2.
    current_ = lastSheet_ = static_cast<int>(b.sheets().size()) - 1;
    nextPending_ = false;
}

void XlsxReport::settle(int sheet) {
    if (sheet >= 0) book().poolRowTexts(book().sheets()[static_cast<std::size_t>(sheet)]);
}

void XlsxReport::pageStart() {
    Workbook& b = book();
    // lastSheet_ survives pageEnd, so the sequence pageNext, pageEnd, pageStart still begins a
    // copy of the last page's template sheet.
    if (nextPending_ && lastSheet_ >= 0) {
        settle(lastSheet_);
        b.addSheet(b.sheets()[static_cast<std::size_t>(lastSheet_)].templateIndex);
        current_ = lastSheet_ = static_cast<int>(b.sheets().size()) - 1;
        nextPending_ = false;
        return;
    }
    // Without a pending pageNext this only checks that a page is open, and it throws after pageEnd
    // or before pageBegin.
    currentSheet();
}

void XlsxReport::pageNext() {
    book();
    nextPending_ = true;
}

void XlsxReport::setPageName(const QString& name) {
    book().sheets()[static_cast<std::size_t>(currentSheet())].requestedName = name;
}

void XlsxReport::pageEnd() {
    // No throw without a workbook, so pageEnd may run after a failed startFile; lastSheet_ is kept
    // for a later pageStart.
    if (book_) settle(current_);
    current_ = -1;
}

void XlsxReport::setPrintTitle(int firstRow, int lastRow, int firstColumn, int lastColumn) {
    Workbook& b = book();
    // Only upper bounds are checked: -1 is how "no columns" is passed, and it reaches
    // setPrintTitles unchanged.
    if (firstRow >= maxRows || lastRow >= maxRows || firstColumn >= maxColumns || lastColumn >= maxColumns)
        throw AppError(QStringLiteral("印刷タイトルの範囲が正しくありません"));
    b.setPrintTitles(PrintTitles{firstRow, lastRow, firstColumn, lastColumn});
}

XlsxReport::Cell XlsxReport::cell(const QString& address) {
    const int sheet = currentSheet();
    const auto at = parseAddress(address.trimmed().toStdString());
    if (!at) throw AppError(QStringLiteral("セルの位置が正しくありません: %1").arg(address));
    // The sheet is fixed now: the Cell keeps writing to this sheet even after a later pageBegin or
    // pageStart.
    return Cell(this, run_, sheet, at->column, at->row);
}

XlsxReport::Cell XlsxReport::pos(int column, int row) {
    const int sheet = currentSheet();
    checkPosition(column, row);
    return Cell(this, run_, sheet, column, row);
}

void XlsxReport::rowCopy(int sourceRow) {
    const int sheet = currentSheet();
    // Column 0 is passed only so that the row index gets checked.
    checkPosition(0, sourceRow);
    const Row* row = book().sheets()[static_cast<std::size_t>(sheet)].data.row(sourceRow);
    // A row never written has no Row, so an empty one is copied; copying the same source row again
    // replaces the earlier copy.
    copies_[sourceRow] = row ? *row : Row{};
    copiedFrom_ = sourceRow;
}

void XlsxReport::rowPaste(int destinationRow) {
    // copiedFrom_ is -1 until the first rowCopy, and no copy is ever stored under -1, so this
    // throws then.
    rowPaste(destinationRow, copiedFrom_);
}

void XlsxReport::rowPaste(int destinationRow, int sourceRow) {
    const int sheet = currentSheet();
    checkPosition(0, destinationRow);
    const auto copy = copies_.find(sourceRow);
    if (copy == copies_.end()) throw AppError(QStringLiteral("複写する行がありません"));
    book().pasteRow(book().sheets()[static_cast<std::size_t>(sheet)], copy->second, sourceRow,
                    destinationRow);
}

void XlsxReport::completeRows(int firstRow, int endRow) {
    const int sheet = currentSheet();
    book().completeRows(book().sheets()[static_cast<std::size_t>(sheet)], firstRow, endRow);
}

void XlsxReport::setAscii(int column, int row, std::string_view text) {
    const int sheet = currentSheet();
    checkPosition(column, row);
    book().setAscii(book().sheets()[static_cast<std::size_t>(sheet)], column, row, text);
}

std::size_t XlsxReport::sheetCount() const {
    return book().sheets().size();
}

// The path is passed on as given, while saveFile maps it through InstallPaths.
void XlsxReport::saveSheets(const QString& path, std::size_t first, std::size_t count) {
    book().save(path, first, count);
}

void XlsxReport::saveFile(const QString& path) {
    book().save(platform::InstallPaths::map(path));
}

QString XlsxReport::Cell::value() const {
    Workbook& b = report_->bookOf(*this);
    return b.text(b.sheets()[static_cast<std::size_t>(sheet_)], column_, row_);
}

double XlsxReport::Cell::number() const {
    Workbook& b = report_->bookOf(*this);
    return b.number(b.sheets()[static_cast<std::size_t>(sheet_)], column_, row_);
}

void XlsxReport::Cell::setValue(const QString& text) {
    Workbook& b = report_->bookOf(*this);
    b.setText(b.sheets()[static_cast<std::size_t>(sheet_)], column_, row_, text);
}

void XlsxReport::Cell::setNumber(double value) {
    // bookOf runs first, so a stale Cell is reported before a non-finite value.
    Workbook& b = report_->bookOf(*this);
    // A workbook has no cell value for these: the file would not open.
    if (!std::isfinite(value))
        throw AppError(QStringLiteral("セルに数値として書けない値です: %1").arg(value));
    b.setNumber(b.sheets()[static_cast<std::size_t>(sheet_)], column_, row_, value);
}

void XlsxReport::Cell::setInteger(std::int64_t value) {
    Workbook& b = report_->bookOf(*this);
    b.setInteger(b.sheets()[static_cast<std::size_t>(sheet_)], column_, row_, value);
}

void XlsxReport::Cell::clear() {
    Workbook& b = report_->bookOf(*this);
    b.clear(b.sheets()[static_cast<std::size_t>(sheet_)], column_, row_);
}

} // namespace zepu::workbook
