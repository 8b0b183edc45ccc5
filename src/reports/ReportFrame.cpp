#include "reports/ReportFrame.h"

#include "data/CodeNames.h"
#include "data/DataModule.h"
#include "platform/AppError.h"
#include "platform/Prompter.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cstdio>

#include <QSqlQuery>

namespace zepu::reports {

using platform::Prompter;
using platform::TextCodec::fitColumn;
using workbook::XlsxReport;

namespace {
// The digits of the value, at least `width` of them with leading zeros, the sign before them.
std::size_t digitsInto(char* out, qint64 value, int width) {
    char digits[24];
    quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    std::size_t at = 0;
    if (value < 0) out[at++] = '-';
    for (int pad = std::min(width, 40) - n; pad > 0; --pad)
        out[at++] = '0';
    while (n)
        out[at++] = digits[--n];
    return at;
}
} // namespace

void ReportPage::set(int column, const QString& text) {
    if (static_cast<std::size_t>(column) < unwritten_.size())
        unwritten_[static_cast<std::size_t>(column)] = 0;
    report_.pos(column, firstDetailRow + rowsBelow_).setValue(text);
}

void ReportPage::setDigits(int column, qint64 value, int width) {
    if (static_cast<std::size_t>(column) < unwritten_.size())
        unwritten_[static_cast<std::size_t>(column)] = 0;
    char text[48];
    report_.setAscii(column, firstDetailRow + rowsBelow_,
                     std::string_view(text, digitsInto(text, value, width)));
}

QString ReportPage::get(int column) {
    return report_.pos(column, firstDetailRow + rowsBelow_).value();
}

void ReportPage::startUnitIfDue() {
    if (!unitStarter) return;
    const auto start = std::move(unitStarter);
    unitStarter = nullptr;
    start();
}

void ReportPage::newDetailRow() {
    startUnitIfDue();
    const int row = firstDetailRow + rowsBelow_;
    // A row pasted again (a header row wrote nothing into it) needs no emptying first.
    if (row != pastedRow_) finishRow();
    if (rowsBelow_ == 0) return;
    // The rows above are finished; only the page head stays writable. A printed page is short.
    if (!printing) report_.completeRows(firstDetailRow + patternRows, row);
    // The first detail row is complete once a second one is due; one copy serves the page.
    if (!copied_) report_.rowCopy(firstDetailRow);
    copied_ = true;
    report_.rowPaste(row);
    pastedRow_ = row;
    unwritten_.assign(static_cast<std::size_t>(columns), 1);
}

void ReportPage::newRowFrom(int pattern) {
    startUnitIfDue();
    // Every page is a fresh copy of the template sheet, so the run's first page gives the patterns.
    if (!patternsKept_)
        for (int p = 0; p < patternRows; ++p)
            report_.rowCopy(firstDetailRow + p);
    patternsKept_ = true;
    if (!printing) report_.completeRows(firstDetailRow + patternRows, firstDetailRow + rowsBelow_);
    report_.rowPaste(firstDetailRow + rowsBelow_, firstDetailRow + pattern);
}

void ReportPage::finishRow() {
    // The copy carries the first row's values; a line leaves none of them behind.
    for (std::size_t c = 0; c < unwritten_.size(); ++c)
        if (unwritten_[c]) report_.pos(static_cast<int>(c), pastedRow_).setValue(QString());
    unwritten_.clear();
    pastedRow_ = -1;
}

QString ReportBook::querySql() const {
    QString sql;
    QVariantList values;
    buildQuery(&sql, &values);
    return sql;
}

QVariantList ReportBook::queryValues() const {
    QString sql;
    QVariantList values;
    buildQuery(&sql, &values);
    return values;
}

QString fixedDigits(qint64 value, int width) {
    char text[48];
    return QString::fromLatin1(text, static_cast<qsizetype>(digitsInto(text, value, width)));
}

QString slashDate(qint64 ymd) {
    char text[64];
    const int n = std::snprintf(text, sizeof text, "%lld/%lld/%lld", static_cast<long long>(ymd / 10000),
                                static_cast<long long>(ymd / 100 % 100), static_cast<long long>(ymd % 100));
    return QString::fromLatin1(text, n);
}

QString FittedTexts::operator()(const QString& text, int bytes) {
    if (bytes < 0 || bytes >= static_cast<int>(std::size(fitted_))) return fitColumn(text, bytes);
    QHash<QString, QString>& known = fitted_[bytes];
    if (const auto it = known.constFind(text); it != known.constEnd()) return *it;
    // Texts that never repeat (memos of every line) must not gather without end.
    if (known.size() >= 8192) known.clear();
    return *known.insert(text, fitColumn(text, bytes));
}

namespace {

// The user stopped the run at the progress dialog.
struct Stopped {};

// A run reads a whole year, the ledgers' lines in account order out of the table's voucher order:
// SQLite's page cache of a few megabytes would read most pages again. The connection's own size
// comes back when the run ends.
class LargerPageCache {
public:
    LargerPageCache() {
        data::DataModule& dml = data::DataModule::instance();
        QSqlQuery size = dml.exec(QStringLiteral("PRAGMA cache_size"));
        if (!size.next()) return;
        kept_ = size.value(0).toLongLong();
        dml.exec(QStringLiteral("PRAGMA cache_size=-65536")); // 64 MB
        set_ = true;
    }
    ~LargerPageCache() {
        if (!set_) return;
        try {
            data::DataModule::instance().exec(QStringLiteral("PRAGMA cache_size=%1").arg(kept_));
        } catch (...) {
            // The larger cache stays: the run's result stands all the same.
        }
    }
    LargerPageCache(const LargerPageCache&) = delete;
    LargerPageCache& operator=(const LargerPageCache&) = delete;

private:
    qint64 kept_ = 0;
    bool set_ = false;
};

class Run {
public:
    Run(ReportBook& book, OutputChoice choice, const QString& yearText, const RunDisplay& display)
        : book_(book), yearText_(yearText), display_(display), output_(choice, display.status),
          report_(output_.report()), page_(report_) {
        page_.columns = book.columns();
        page_.patternRows = book.patternRows();
        page_.printing = !saving();
        page_.pageBreaker = [this] { breakPage(); };
    }

    RunOutcome go() {
        const LargerPageCache cache;
        status(QStringLiteral("印刷対象を抽出中です"));
        // The template first: one the run cannot fill ends it before any work, with its own message.
        output_.start(book_.templateFile());
        book_.prepareFile();
        RunRead read;
        book_.prepare();
        QSqlQuery rows = withMessage(QStringLiteral("[201]会計データを取得時にエラーが発生しました"), [&] {
            QString sql;
            QVariantList values;
            book_.buildQuery(&sql, &values);
            QSqlQuery q = data::DataModule::instance().execForward(sql, values);
            output_.beginSheet(book_.templateSheet());
            page_.resetPage(book_.firstPageCount());
            const QString started = book_.startedText();
            if (!started.isEmpty()) status(started);
            return q;
        });
        {
            // The progress window goes before the printer choice or the save dialog opens: over
            // them it would take their input.
            struct EndProgress {
                ~EndProgress() { Prompter::current().progressEnd(); }
            } endProgress;
            try {
                walk(rows);
            } catch (const Stopped&) {
                return RunOutcome::Cancelled;
            }
        }
        rows.finish();
        read.end();
        if (!wrote_) return RunOutcome::Nothing;
        return output_.finish(book_.title(), page_.year);
    }

private:
    bool saving() const { return output_.saving(); }
    void status(const QString& text) const { output_.status(text); }

    void walk(QSqlQuery& rows) {
        bool more = rows.next();
        RowKey at = more ? book_.key(rows) : RowKey{};
        while (more) {
            const int year = at.year;
            page_.year = year;
            while (more && at.year == year) {
                const int unit = at.unit;
                startUnit(unit);
                while (more && at.year == year && at.unit == unit) {
                    const RowKey group = at;
                    book_.startGroup(rows);
                    while (more && at == group) {
                        row(rows);
                        more = rows.next();
                        if (more) at = book_.key(rows);
                    }
                    if (book_.groupWrote()) {
                        book_.endGroup(page_);
                        unitWrote_ = true;
                    }
                    ++groups_;
                    if (!Prompter::current().progress(display_.progressCaption,
                                                      QStringLiteral("%1件目を処理しました").arg(groups_),
                                                      groups_, 0))
                        throw Stopped{};
                }
                if (unitWrote_) endUnit();
            }
        }
    }

    void startUnit(int unit) {
        page_.unit = unit;
        page_.unitName = data::CodeNames::unitName(unit).value_or(QString());
        page_.unitStarter = [this] {
            if (saving()) {
                if (sheetUsed_) report_.pageBegin(book_.templateSheet());
                sheetUsed_ = true;
            }
            report_.pageStart();
            heading();
        };
    }

    void row(const QSqlQuery& rows) {
        if (!book_.isTarget(rows)) {
            book_.leaveOut(rows);
            return;
        }
        if (!saving() && book_.breaksPage(page_)) breakPage();
        book_.writeRow(page_, rows);
    }

    void breakPage() {
        page_.finishRow();
        report_.pageNext();
        report_.pageStart();
        page_.resetPage(book_.firstPageCount());
        heading();
    }

    void heading() {
        report_.cell(QStringLiteral("A2")).setValue(QStringLiteral("%1 年度").arg(page_.year));
        report_.cell(book_.unitCell())
            .setValue(QStringLiteral("【 ") + page_.unitName + QStringLiteral(" 】"));
        book_.writeHeading(page_);
    }

    void endUnit() {
        book_.endUnit(page_);
        page_.finishRow();
        if (saving())
            output_.endSheet(QStringLiteral("(") + yearText_.trimmed() + QStringLiteral(") ") +
                             page_.unitName.left(8));
        else
            report_.pageNext();
        page_.resetPage(book_.firstPageCount());
        unitWrote_ = false;
        wrote_ = true;
    }

    ReportBook& book_;
    QString yearText_;
    const RunDisplay& display_;
    ReportOutput output_;
    XlsxReport& report_;
    ReportPage page_;
    bool sheetUsed_ = false; // bPRTINI
    bool unitWrote_ = false; // bGOK1FLG
    bool wrote_ = false;     // bGOK2FLG
    qint64 groups_ = 0;
};

} // namespace

RunOutcome runReport(ReportBook& book, OutputChoice choice, const QString& yearText,
                     const RunDisplay& display) {
    return Run(book, choice, yearText, display).go();
}

} // namespace zepu::reports
