/*
 * Writes a grid's captions and snapshot rows into an xlsx workbook through libxlsxwriter, and puts
 * such a workbook in a temporary folder and opens it. write fills the caption row, then each data
 * row, and tracks every column's widest shown text; it then sets the column widths and closes the
 * book. Every library error goes through check and becomes an AppError. run picks a free file
 * name, wraps any failure in the "[9061]" message through withMessage, and then asks the shell to
 * open the file.
 */
#include "screens/ExportGrid.h"

#include "platform/AppError.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"
#include "screens/GridSnapshot.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <vector>
#include <xlsxwriter.h>

namespace zepu::screens::ExportGrid {

namespace {

// Width in the spreadsheet's character units: a double-byte character takes two.
int textWidth(const QString& text) {
    int w = 0;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // ASCII (below 0x80) and halfwidth katakana (U+FF61 to U+FF9F) count one. A low surrogate
        // adds nothing, so a surrogate pair counts two only once. Everything else counts two; for
        // example, "A仕" gives 1 + 2 = 3.
        w += (u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F)) ? 1 : (c.isLowSurrogate() ? 0 : 2);
    }
    return w;
}

// Any result other than LXW_NO_ERROR throws, naming the step in `what` and adding the library's
// own error text.
void check(lxw_error error, const QString& what) {
    if (error != LXW_NO_ERROR)
        throw AppError(what + QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(error)));
}

// Owns the open book so that a throw anywhere in write still closes it. close() clears the pointer
// before closing, so the destructor cannot close the same book twice.
struct Workbook {
    lxw_workbook* book;
    explicit Workbook(const QByteArray& path) : book(workbook_new(path.constData())) {}
    ~Workbook() {
        if (book) workbook_close(book); // only after a failure: the normal path closes and checks
    }
    lxw_error close() {
        lxw_workbook* b = book;
        book = nullptr;
        return workbook_close(b);
    }
};

} // namespace

void write(const QString& path, const GridColumns& columns, const GridSnapshot& rows) {
    const QByteArray file = QFile::encodeName(path);
    Workbook wb(file);
    // A null book means libxlsxwriter could not create the file.
    if (!wb.book) throw AppError(QStringLiteral("ブック %1 を作成できません。").arg(path));
    lxw_worksheet* sheet = workbook_add_worksheet(wb.book, nullptr);
    lxw_format* bold = workbook_add_format(wb.book);
    format_set_bold(bold);
    if (!sheet || !bold) throw AppError(QStringLiteral("ブック %1 を作成できません。").arg(path));

    // Each width starts at its caption's width, so a column never gets narrower than its heading.
    std::vector<int> widths(static_cast<size_t>(columns.size()), 0);
    for (int c = 0; c < columns.size(); ++c) {
        const QByteArray caption = columns.at(c).caption.toUtf8();
        check(worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), caption.constData(), bold),
              QStringLiteral("見出し"));
        widths[static_cast<size_t>(c)] = textWidth(columns.at(c).caption);
    }
    // Each column's field index in the snapshot is looked up once here rather than once for every
    // cell.
    std::vector<int> fields;
    for (const GridColumn& column : columns)
        fields.push_back(rows.fieldIndex(column.field));

    for (int r = 0; r < rows.rows(); ++r) {
        // Row 0 holds the captions, so data row r goes to sheet row r + 1.
        const auto row = static_cast<lxw_row_t>(r + 1);
        for (int c = 0; c < columns.size(); ++c) {
            const auto col = static_cast<lxw_col_t>(c);
            const QVariant v = rows.value(r, fields[static_cast<size_t>(c)]);
            const ColumnAttribute a = columns.at(c).columnAttribute();
            QString shown;
            if (a.isInteger()) {
                const qint64 n = v.toLongLong(); // an empty value is 0
                check(worksheet_write_number(sheet, row, col, static_cast<double>(n), nullptr),
                      QStringLiteral("数値"));
                shown = QString::number(n);
            } else if (a.isDecimal()) {
                const double d = v.toDouble();
                check(worksheet_write_number(sheet, row, col, d, nullptr), QStringLiteral("数値"));
                // Up to 15 significant digits are kept only to measure the width; for example,
                // 1234.5 is shown as "1234.5", which is 6 wide.
                shown = QString::number(d, 'g', 15);
            } else if (a.isText()) {
                shown = v.toString();
                // An empty text leaves the cell unwritten and blank. A column with none of the
                // three attributes also writes nothing and adds no width.
                if (!shown.isEmpty()) {
                    const QByteArray text = shown.toUtf8();
                    check(worksheet_write_string(sheet, row, col, text.constData(), nullptr),
                          QStringLiteral("文字列"));
                }
            }
            int& w = widths[static_cast<size_t>(c)];
            w = std::max(w, textWidth(shown));
        }
    }
    for (int c = 0; c < columns.size(); ++c) {
        // A little room beyond the text, as a fitted column has; bold captions are a bit wider.
        const double width = std::min(255.0, widths[static_cast<size_t>(c)] * 1.1 + 2.0);
        check(
            worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width, nullptr),
            QStringLiteral("列幅"));
    }
    // libxlsxwriter writes the file itself only when the book closes, so this result decides
    // whether the workbook was saved.
    check(wb.close(), QStringLiteral("ブック %1 の保存").arg(path));
}

QString run(const QString& title, const GridColumns& columns, const GridSnapshot& rows) {
    const QString path = withMessage(QStringLiteral("[9061]ＥＸＣＥＬを作成時にエラーが発生しました"), [&] {
        // mkpath also succeeds when the folder already exists; cd then moves into it.
        QDir folder(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
        if (!folder.mkpath(QStringLiteral("zepu-export")) || !folder.cd(QStringLiteral("zepu-export")))
            throw AppError(QStringLiteral("一時フォルダーを作成できません。"));
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
        QString file = folder.filePath(title + QLatin1Char('-') + stamp + QStringLiteral(".xlsx"));
        // When the stamped name is taken, the loop tries "<title>-<stamp>-2.xlsx", then -3 and so
        // on, until it finds a name no file has.
        for (int n = 2; QFileInfo::exists(file); ++n)
            file = folder.filePath(title + QLatin1Char('-') + stamp + QLatin1Char('-') + QString::number(n) +
                                   QStringLiteral(".xlsx"));
        write(file, columns, rows);
        return file;
    });
    // The workbook is written: without a program to open it the user still needs to know where it is.
    if (!platform::Shell::current().open(path))
        platform::Prompter::inform(
            QApplication::applicationDisplayName(),
            QStringLiteral("ブックを表計算ソフトで開けません。作成したブックは %1 にあります。")
                .arg(QDir::toNativeSeparators(path)),
            platform::MessageIcon::Warning);
    // The path is returned even when no program could open the file.
    return path;
}

} // namespace zepu::screens::ExportGrid
