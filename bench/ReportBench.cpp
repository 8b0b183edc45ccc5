// The journal book of a large farm's year (10,000 vouchers, 60,000 detail rows) filled into one
// sheet as the book fills it: each row a copy of the detail row, its 28 cells cleared and then
// written one call at a time, then the workbook saved. The ten times larger sheet shows that size alone does
// not break the layer.
//
// The printed book makes a sheet per page of 14 rows.
//
// Run: build/bench/bench/bench_reports. The counters give the fill and save times in seconds and
// the peak resident memory of the process so far in MB.
#include "workbook/XlsxReport.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <random>
#include <sys/resource.h>

using zepu::workbook::XlsxReport;

namespace {

constexpr int columns = 28;
constexpr int detailRow = 4;

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The journal book's lines as it writes them: vouchers of five lines and a total line, the display
// columns A to J (date and voucher number on two lines, accounts with their sub-accounts on two
// lines) and the data columns K to AB in fixed-width digits.
class Journal {
public:
    using Write = std::function<void(int column, const QString& text)>;
    using Read = std::function<QString(int column)>;

    void line(int index, const Write& write, const Read& read) {
        const int voucher = index / 6 + 1;
        const int kind = index % 6; // 0 to 4 lines, 5 the total
        if (kind == 0) total_ = 0;
        if (kind == 5) {
            write(1, QStringLiteral("計"));
            write(4, amount(total_));
            write(7, amount(total_));
            write(10, QStringLiteral("2024"));
            write(11, QStringLiteral("01"));
            write(12, unit_);
            write(16, QStringLiteral("計"));
            write(25, digits(total_, 8));
            return;
        }
        const bool debit = kind % 2 == 0;
        const qint64 value = static_cast<qint64>(random_() % 50000) * 10 + 10;
        if (debit) total_ += value;
        const int day = voucher % 365;
        const QString date = QStringLiteral("2024/%1/%2").arg(day / 31 + 1).arg(day % 28 + 1);
        const QString number = digits(voucher, 6);
        const QString& account = accounts_[random_() % accounts_.size()];
        const int sub = static_cast<int>(random_() % 4);
        const QString code = QString::number(1000 + static_cast<int>(random_() % 90) * 10);
        const QString& text = descriptions_[random_() % descriptions_.size()];
        write(0, QStringLiteral("      ") + number + QStringLiteral("\r\n") + date);
        write(1, text);
        const int codeColumn = debit ? 2 : 5;
        write(codeColumn, code);
        write(codeColumn + 1, account);
        if (sub) {
            write(codeColumn, read(codeColumn) + QStringLiteral("\r\n ") + digits(sub, 3));
            write(codeColumn + 1, read(codeColumn + 1) + QStringLiteral("\r\n") + subAccounts_[sub]);
        }
        write(debit ? 4 : 7, amount(value));
        write(8, kind == 1 ? QStringLiteral("4月分") : QString());
        write(9, QStringLiteral("課10"));
        write(10, QStringLiteral("2024"));
        write(11, QStringLiteral("01"));
        write(12, unit_);
        write(13, number);
        write(14, QStringLiteral("2024%1%2").arg(day / 31 + 1, 2, 10, QLatin1Char('0')).arg(day % 28 + 1, 2, 10, QLatin1Char('0')));
        write(15, digits(static_cast<qint64>(random_() % 200), 5));
        write(16, text);
        const int dataColumn = debit ? 17 : 21;
        write(dataColumn, code);
        write(dataColumn + 1, digits(sub, 3));
        write(dataColumn + 2, account);
        write(dataColumn + 3, sub ? subAccounts_[sub] : QString());
        write(25, digits(value, 8));
        write(26, kind == 1 ? QStringLiteral("4月分") : QString());
        write(27, QStringLiteral("課10"));
    }

private:
    static QString amount(qint64 v) { return QLocale::c().toString(v); }
    static QString digits(qint64 v, int width) { return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0')); }

    std::mt19937 random_{20240401};
    qint64 total_ = 0;
    QString unit_ = QStringLiteral("山田農園");
    QStringList accounts_{QStringLiteral("現金"), QStringLiteral("普通預金"), QStringLiteral("売掛金"),
                          QStringLiteral("肥料費"), QStringLiteral("農薬衛生費"), QStringLiteral("種苗費"),
                          QStringLiteral("動力光熱費"), QStringLiteral("販売金額"), QStringLiteral("事業主貸")};
    QStringList subAccounts_{QString(), QStringLiteral("JA口座"), QStringLiteral("信金口座"), QStringLiteral("郵便局")};
    QStringList descriptions_{QStringLiteral("肥料代 ○○農協"), QStringLiteral("軽油代"), QStringLiteral("米出荷 第3回"),
                              QStringLiteral("苗代"), QStringLiteral("電気代 4月分"), QStringLiteral("農薬購入"),
                              QStringLiteral("野菜直売所 売上"), QStringLiteral("修繕費 トラクター")};
};

// The same texts made without the layer: what the book itself spends on them.
void textsOnly(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Journal journal;
        QString last[columns];
        for (int i = 0; i < rows; ++i)
            journal.line(i, [&](int c, const QString& t) { last[c] = t; }, [&](int c) { return last[c]; });
        benchmark::DoNotOptimize(last);
    }
}

void fillAndSave(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("仕訳帳.xlsx"));
    double fillSeconds = 0;
    double saveSeconds = 0;
    for (auto _ : state) {
        Journal journal;
        const auto start = std::chrono::steady_clock::now();
        XlsxReport report;
        report.setFileName(QStringLiteral(ZEPU_TEMPLATE_DIR "/SAMPLEXL.xlsx"));
        report.startFile();
        report.pageBegin(QStringLiteral("SAMPLESHT"));
        report.setPrintTitle(0, 3);
        report.pageStart();
        report.cell(QStringLiteral("A2")).setValue(QStringLiteral("2024 年度"));
        for (int i = 0; i < rows; ++i) {
            const int row = detailRow + i;
            if (i > 0) {
                report.rowCopy(detailRow);
                report.rowPaste(row);
                for (int c = 0; c < columns; ++c) report.pos(c, row).setValue(QString());
            }
            journal.line(
                i, [&](int c, const QString& text) { report.pos(c, row).setValue(text); },
                [&](int c) { return report.pos(c, row).value(); });
        }
        report.pageEnd();
        const auto filled = std::chrono::steady_clock::now();
        report.saveFile(path);
        const auto saved = std::chrono::steady_clock::now();
        fillSeconds = std::chrono::duration<double>(filled - start).count();
        saveSeconds = std::chrono::duration<double>(saved - filled).count();
    }
    state.counters["fill_s"] = fillSeconds;
    state.counters["save_s"] = saveSeconds;
    state.counters["file_MB"] = static_cast<double>(QFileInfo(path).size()) / 1048576.0;
    state.counters["peak_MB"] = peakMegabytes();
}

// The same book printed: 14 detail rows a page, each page a fresh copy of the sheet with its
// heading written again, as the book pages its print. A large farm's year is thousands of sheets.
void printedPages(benchmark::State& state) {
    constexpr int rowsPerPage = 14;
    const int rows = static_cast<int>(state.range(0));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("仕訳帳.xlsx"));
    double fillSeconds = 0;
    double saveSeconds = 0;
    for (auto _ : state) {
        Journal journal;
        const auto start = std::chrono::steady_clock::now();
        XlsxReport report;
        report.setFileName(QStringLiteral(ZEPU_TEMPLATE_DIR "/SAMPLEXL.xlsx"));
        report.startFile();
        report.pageBegin(QStringLiteral("SAMPLESHT"));
        for (int i = 0; i < rows; ++i) {
            const int onPage = i % rowsPerPage;
            if (onPage == 0) {
                if (i > 0) report.pageNext();
                report.pageStart();
                report.cell(QStringLiteral("A2")).setValue(QStringLiteral("2024 年度"));
            }
            const int row = detailRow + onPage;
            if (onPage > 0) {
                report.rowCopy(detailRow);
                report.rowPaste(row);
                for (int c = 0; c < columns; ++c) report.pos(c, row).setValue(QString());
            }
            journal.line(
                i, [&](int c, const QString& text) { report.pos(c, row).setValue(text); },
                [&](int c) { return report.pos(c, row).value(); });
        }
        report.pageNext();
        report.pageEnd();
        const auto filled = std::chrono::steady_clock::now();
        report.saveFile(path);
        const auto saved = std::chrono::steady_clock::now();
        fillSeconds = std::chrono::duration<double>(filled - start).count();
        saveSeconds = std::chrono::duration<double>(saved - filled).count();
    }
    state.counters["pages"] = (rows + rowsPerPage - 1) / rowsPerPage;
    state.counters["fill_s"] = fillSeconds;
    state.counters["save_s"] = saveSeconds;
    state.counters["file_MB"] = static_cast<double>(QFileInfo(path).size()) / 1048576.0;
    state.counters["peak_MB"] = peakMegabytes();
}

} // namespace

BENCHMARK(textsOnly)->Arg(60000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(fillAndSave)->Arg(60000)->Arg(600000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(printedPages)->Arg(60000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
