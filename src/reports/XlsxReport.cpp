/*
 * Builds a report workbook page by page: each page is a sheet added from a template sheet, and
 * cells are reached through Cell handles tied to the current run. The calls go startFile, then
 * pageBegin, then cell writes, with pageNext and pageStart for continuation pages and pageEnd at
 * the close. The book is then printed as PDFs, in parts, or saved through a dialog. current_ is
 * the open page and lastSheet_ the last added sheet. nextPending_ holds back a continuation sheet
 * until pageStart.
 */
#include "reports/XlsxReport.h"

#include "platform/AppError.h"
#include "platform/InstallPaths.h"
#include "reports/CellAddress.h"
#include "reports/ReportPrinter.h"
#include "reports/Workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace zepu::reports {

using platform::Prompter;

namespace {
// About a gigabyte for LibreOffice, and half a minute, per part of a printed book.
constexpr std::size_t sheetsPerConversion = 400;
} // namespace

XlsxReport::XlsxReport() = default;
XlsxReport::~XlsxReport() = default;

void XlsxReport::setFileName(const QString& path) { fileName_ = platform::InstallPaths::map(path); }

void XlsxReport::startFile() {
    // The new workbook replaces the old one only once it has been read.
    auto book = std::make_unique<Workbook>(fileName_);
    book_ = std::move(book);
    // A new run number makes every Cell from an earlier file fail the check in bookOf.
    ++run_;
    current_ = -1;
    lastSheet_ = -1;
    nextPending_ = false;
    // Copied rows belong to the old book, so they and the last copy source are dropped.
    copies_.clear();
    copiedFrom_ = -1;
    // A reset printer makes the next print ask for one again.
    printer_.reset();
}

Workbook& XlsxReport::book() const {
    if (!book_) throw AppError(QStringLiteral("帳票のひな形が開かれていません"));
    return *book_;
}

Workbook& XlsxReport::bookOf(const Cell& cell) const {
    if (!book_ || cell.run_ != run_) throw AppError(QStringLiteral("帳票のセルが今のブックのものではありません"));
    return *book_;
}

int XlsxReport::currentSheet() const {
    // Called for its check alone: a missing book is reported before a missing page.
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
    if (index < 0) throw AppError(QStringLiteral("帳票のひな形にシート「%1」がありません").arg(templateSheet));
    // The page being left has its row texts pooled before the new sheet is added. With no page
    // open (-1), nothing is pooled.
    settle(current_);
    b.addSheet(index);
    current_ = lastSheet_ = static_cast<int>(b.sheets().size()) - 1;
    nextPending_ = false;
}

void XlsxReport::settle(int sheet) {
    if (sheet >= 0) book().poolRowTexts(book().sheets()[static_cast<std::size_t>(sheet)]);
}

void XlsxReport::pageStart() {
    Workbook& b = book();
    // A pending pageNext adds a sheet from the same template as the last added one, so
    // continuation pages keep its layout. pageEnd leaves lastSheet_ as it is, so this also works
    // after pageEnd.
    if (nextPending_ && lastSheet_ >= 0) {
        settle(lastSheet_);
        b.addSheet(b.sheets()[static_cast<std::size_t>(lastSheet_)].templateIndex);
        current_ = lastSheet_ = static_cast<int>(b.sheets().size()) - 1;
        nextPending_ = false;
        return;
    }
    // Without a pending next page, this only checks that a page is open.
    currentSheet();
}

void XlsxReport::pageNext() {
    book();
    // No sheet is added here. pageStart adds it, so a pageNext that is never followed by pageStart
    // leaves no empty sheet.
    nextPending_ = true;
}

void XlsxReport::setPageName(const QString& name) {
    book().sheets()[static_cast<std::size_t>(currentSheet())].requestedName = name;
}

void XlsxReport::pageEnd() {
    // Does not throw when no book is open. Afterwards cell and pos throw until another page is
    // begun.
    if (book_) settle(current_);
    current_ = -1;
}

void XlsxReport::setPrintTitle(int firstRow, int lastRow, int firstColumn, int lastColumn) {
    Workbook& b = book();
    // Each index must be below maxRows or maxColumns.
    if (firstRow >= maxRows || lastRow >= maxRows || firstColumn >= maxColumns || lastColumn >= maxColumns)
        throw AppError(QStringLiteral("印刷タイトルの範囲が正しくありません"));
    b.setPrintTitles(PrintTitles{firstRow, lastRow, firstColumn, lastColumn});
}

XlsxReport::Cell XlsxReport::cell(const QString& address) {
    const int sheet = currentSheet();
    const auto at = parseAddress(address.trimmed().toStdString());
    if (!at) throw AppError(QStringLiteral("セルの位置が正しくありません: %1").arg(address));
    // The handle keeps its sheet index, so it still writes to this sheet after later pages are
    // added.
    return Cell(this, run_, sheet, at->column, at->row);
}

XlsxReport::Cell XlsxReport::pos(int column, int row) {
    const int sheet = currentSheet();
    checkPosition(column, row);
    return Cell(this, run_, sheet, column, row);
}

void XlsxReport::rowCopy(int sourceRow) {
    const int sheet = currentSheet();
    checkPosition(0, sourceRow);
    const Row* row = book().sheets()[static_cast<std::size_t>(sheet)].data.row(sourceRow);
    // A row the sheet does not hold is copied as an empty Row. Copies are kept per source row, and
    // copiedFrom_ names the latest one.
    copies_[sourceRow] = row ? *row : Row{};
    copiedFrom_ = sourceRow;
}

// After startFile, copiedFrom_ is -1, so this throws until some row has been copied.
void XlsxReport::rowPaste(int destinationRow) { rowPaste(destinationRow, copiedFrom_); }

void XlsxReport::rowPaste(int destinationRow, int sourceRow) {
    const int sheet = currentSheet();
    checkPosition(0, destinationRow);
    const auto copy = copies_.find(sourceRow);
    if (copy == copies_.end()) throw AppError(QStringLiteral("複写する行がありません"));
    book().pasteRow(book().sheets()[static_cast<std::size_t>(sheet)], copy->second, sourceRow, destinationRow);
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

bool XlsxReport::setPrinter() {
    printer_ = Prompter::current().choosePrinter();
    return printer_->accepted;
}

bool XlsxReport::doPrint() {
    Workbook& b = book();
    // The first print asks for a printer, and later prints reuse that choice until startFile.
    if (!printer_) setPrinter();
    if (!printer_->accepted) return false;
    // The temporary folder and whatever it holds are removed when it goes out of scope.
    QTemporaryDir folder;
    if (!folder.isValid()) throw AppError(QStringLiteral("印刷用の作業フォルダを作れません"));
    // LibreOffice holds every sheet of a workbook in memory, some 2.5 MB each, and a printed book is
    // a sheet per page: a long one is converted part by part, each part in a folder of its own.
    QStringList pdfs;
    std::size_t first = 0;
    do {
        // A book of 1000 sheets goes out as parts of 400, 400 and 200 sheets, in part1, part2 and
        // part3.
        const std::size_t count = std::min(sheetsPerConversion, b.sheets().size() - first);
        const QString part = folder.filePath(QStringLiteral("part%1").arg(pdfs.size() + 1));
        if (!QDir().mkpath(part)) throw AppError(QStringLiteral("印刷用の作業フォルダを作れません"));
        const QString workbook = part + QStringLiteral("/report.xlsx");
        b.save(workbook, first, count);
        pdfs << convertToPdf(workbook, part, static_cast<int>(count));
        // Only the part's workbook is removed; its PDFs stay for printPdfs.
        QFile::remove(workbook);
        first += count;
    } while (first < b.sheets().size());
    printPdfs(pdfs, *printer_);
    return true;
}

void XlsxReport::saveFile(const QString& path) { book().save(platform::InstallPaths::map(path)); }

bool XlsxReport::saveWithDialog(const QString& defaultName, const QString& filter, const PathCheck& mayWrite) {
    book();
    QString proposed = defaultName;
    for (;;) {
        const QString chosen =
            Prompter::current().saveFileName({QStringLiteral("名前を付けて保存"), proposed, dialogFilter(filter)});
        // An empty name means the dialog was cancelled, and nothing is saved.
        if (chosen.isEmpty()) return false;
        // A path that mayWrite refuses reopens the dialog with that path proposed.
        if (mayWrite && !mayWrite(platform::InstallPaths::map(chosen))) {
            proposed = chosen;
            continue;
        }
        // An existing workbook is replaced only when the user says so; No returns to the dialog.
        if (QFile::exists(platform::InstallPaths::map(chosen)) &&
            !Prompter::confirm(QStringLiteral("名前を付けて保存の確認"),
                               QStringLiteral("%1 は既に存在します。\n上書きしますか?")
                                   .arg(QFileInfo(platform::InstallPaths::map(chosen)).fileName()),
                               platform::MessageIcon::Warning)) {
            proposed = chosen;
            continue;
        }
        saveFile(chosen);
        return true;
    }
}

// Turns pairs of the form "text|patterns" into the ";;" filter form of Qt dialogs:
// "Excel|*.xlsx;*.xls" becomes "Excel (*.xlsx *.xls)". Text that already holds "(" is kept as it
// is, and an odd last part is dropped.
QString XlsxReport::dialogFilter(const QString& filter) {
    if (!filter.contains(QLatin1Char('|'))) return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& text = parts[i];
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << (text.contains(QLatin1Char('(')) ? text : text + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

QString XlsxReport::Cell::value() const {
    // Every Cell accessor goes through bookOf, so a handle from an earlier run throws.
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
    Workbook& b = report_->bookOf(*this);
    // A workbook has no cell value for these: the file would not open.
    if (!std::isfinite(value)) throw AppError(QStringLiteral("セルに数値として書けない値です: %1").arg(value));
    b.setNumber(b.sheets()[static_cast<std::size_t>(sheet_)], column_, row_, value);
}

void XlsxReport::Cell::setNumber(data::Money amount) {
    Workbook& b = report_->bookOf(*this);
    // Money is written as whole yen through the integer setter, not converted to double.
    b.setInteger(b.sheets()[static_cast<std::size_t>(sheet_)], column_, row_, amount.yen());
}

void XlsxReport::Cell::clear() {
    Workbook& b = report_->bookOf(*this);
    b.clear(b.sheets()[static_cast<std::size_t>(sheet_)], column_, row_);
}

} // namespace zepu::reports
