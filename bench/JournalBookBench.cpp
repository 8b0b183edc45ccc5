// The journal book of a generated year of 100,000 vouchers (600,000 rows of AKAIA over five units:
// a header, three debit lines and two credit lines each), and the index the statements' sums by
// account want.
//
// Run: cmake --preset bench && cmake --build --preset bench --target bench_journal_book &&
// build/bench/bench/bench_journal_book. BM_AccountSums prints each index's query plan on stderr.
//
// Figures (release build, one core of an 8-core AMD EPYC, SQLite 3.40):
// - BM_AccountSums, the sums of the year by unit, account, sub-account and side: with the old account
//   index (year, unit, account, sub-account) SQLite walks it and looks every row up in the table,
//   1,803 ms; without an account index it takes the date index and reads the rows in order, 773 ms;
//   with the covering index (year, unit, account, sub-account, side, amount) it reads the index
//   alone, 67 ms. The schema has the covering one.
// - BM_WalkJournalRows, the journal book's statement over the 600,000 rows: 1.1 s.
// - BM_SaveJournalBook, the journal book of the year saved as a workbook (five sheets, 600,000 line
//   rows and 100,000 total lines, 89 MB): 6.0 s, of which the statement 1.1 s and filling the sheets
//   4.4 s; the sheets are written and compressed on threads side by side (serially the package took
//   3.3 s and the whole run 8.8 s); peak resident memory 357 MB.
// - BM_SaveGeneralLedger, the general ledger of the same year with every generated account and
//   sub-account in the master (500,000 posting lines in 600 groups of five units, 81 MB): 9.5 s
//   (12.8 s with the package compressed serially), peak resident memory 376 MB. The counter lines of all vouchers come from one grouped join in
//   the statement, not from a query per line.
#include "data/DataModule.h"
#include "data/Settings.h"
#include "platform/Prompter.h"
#include "reports/JournalBook.h"
#include "reports/LedgerBook.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "BenchSqlite.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>

namespace {

constexpr int kVouchers = 100000;

using zepu::bench::exec;
using zepu::bench::createInstalledDatabase;

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Answers the save dialog with a file in the book's folder.
class SavePrompter : public zepu::platform::Prompter {
public:
    QString file;
    zepu::platform::Answer show(const zepu::platform::Message&) override { return zepu::platform::Answer::Yes; }
    QString saveFileName(const zepu::platform::SaveFileRequest&) override { return file; }
    PrinterChoice choosePrinter() override { return {}; }
};

// An install root with the schema, the seed, five units, the template and the generated year.
struct Book {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<zepu::data::DataModule> dml;

    Book() {
        QDir(dir.path()).mkpath(QStringLiteral("@ZEPU/@OBJ"));
        QDir(dir.path()).mkpath(QStringLiteral("@ZEPU/@XLS"));
        for (const char* name : {"/AP1010XL.xlsx", "/AP3010XL.xlsx"})
            QFile::copy(QStringLiteral(ZEPU_TEMPLATE_DIR) + QLatin1String(name), dir.path() + QStringLiteral("/@ZEPU/@XLS") + QLatin1String(name));
        qputenv("ZEPU_ROOT", dir.path().toUtf8());
        path = dir.path() + QStringLiteral("/@ZEPU/ZEPU_DB");
        sqlite3* db = createInstalledDatabase(path);
        exec(db, "INSERT INTO AKTNA VALUES (1,'A','本店',0),(2,'A','第二農場',0),(3,'A','加工部門',0),"
                 "(4,'A','直売所',0),(5,'A','山林',0)");
        exec(db, "BEGIN");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO AKAIA VALUES (2024,?,?,?,?,'A',?,?,?,?,'',?,?,0,?,?,0,0,0,0,0,0,0,0,0,0,0)",
                           -1, &insert, nullptr);
        std::mt19937 random(20240401);
        const char* names[] = {"現金", "普通預金", "肥料費", "種苗費", "売上高"};
        const char* descriptions[] = {"肥料購入", "種苗購入", "農産物売上", "ﾋﾘｮｳ代", "修繕"};
        for (int v = 0; v < kVouchers; ++v) {
            const int unit = 1 + v % 5;
            const int number = v / 5 + 1;
            const int date = 20240000 + (1 + static_cast<int>(random() % 12)) * 100 + 1 + static_cast<int>(random() % 28);
            const qint64 amount = static_cast<qint64>(random() % 100000) * 10;
            for (int line = 0; line < 6; ++line) {
                const int kind = line == 0 ? 0 : (line <= 3 ? 1 : 2);
                int i = 1;
                sqlite3_bind_int(insert, i++, unit);
                sqlite3_bind_int(insert, i++, number);
                sqlite3_bind_int(insert, i++, kind);
                sqlite3_bind_int(insert, i++, kind == 0 ? 0 : (kind == 1 ? line : line - 3));
                sqlite3_bind_int(insert, i++, date);
                sqlite3_bind_int(insert, i++, kind == 0 ? 0 : 1010 + static_cast<int>(random() % 40) * 100);
                sqlite3_bind_int(insert, i++, kind == 0 ? 0 : static_cast<int>(random() % 3));
                sqlite3_bind_text(insert, i++, kind == 0 ? "" : names[random() % 5], -1, SQLITE_STATIC);
                sqlite3_bind_int64(insert, i++, kind == 0 ? 0 : amount);
                sqlite3_bind_int(insert, i++, kind == 0 ? 0 : static_cast<int>(random() % 7));
                sqlite3_bind_text(insert, i++, descriptions[random() % 5], -1, SQLITE_STATIC);
                sqlite3_bind_text(insert, i++, kind == 2 ? "振込" : "", -1, SQLITE_STATIC);
                if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
                sqlite3_reset(insert);
            }
        }
        sqlite3_finalize(insert);
        exec(db, "COMMIT");
        sqlite3_close(db);
        dml = std::make_unique<zepu::data::DataModule>(path);
        zepu::data::Settings::shared().read(zepu::data::SettingsSet::B);
    }
};

Book& book() {
    static Book b;
    return b;
}

// The sums of the year by unit, account, sub-account and side, as the statements read them, with
// the index named by the argument: 0 the old account index, 1 none (a plain scan), 2 the covering one.
void BM_AccountSums(benchmark::State& state) {
    book();
    sqlite3* db = nullptr;
    sqlite3_open(book().path.toUtf8().constData(), &db);
    exec(db, "DROP INDEX IF EXISTS AKAIA_KMC");
    const char* indexes[] = {"CREATE INDEX AKAIA_KMC ON AKAIA (AKNEN,AKTAN,AKKMC,AKHKC)", "",
                             "CREATE INDEX AKAIA_KMC ON AKAIA (AKNEN,AKTAN,AKKMC,AKHKC,AKRKB,AKKIN)"};
    const int variant = static_cast<int>(state.range(0));
    if (*indexes[variant]) exec(db, indexes[variant]);
    const char* sums = "SELECT AKTAN,AKKMC,AKHKC,AKRKB,SUM(AKKIN) FROM AKAIA WHERE AKNEN=2024 "
                       "GROUP BY AKTAN,AKKMC,AKHKC,AKRKB";
    sqlite3_stmt* plan = nullptr;
    sqlite3_prepare_v2(db, (std::string("EXPLAIN QUERY PLAN ") + sums).c_str(), -1, &plan, nullptr);
    while (sqlite3_step(plan) == SQLITE_ROW)
        std::fprintf(stderr, "index %d: %s\n", variant, reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
    sqlite3_finalize(plan);
    int groups = 0;
    for (auto _ : state) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, sums, -1, &q, nullptr);
        groups = 0;
        while (sqlite3_step(q) == SQLITE_ROW) ++groups;
        sqlite3_finalize(q);
    }
    state.counters["groups"] = groups;
    exec(db, "DROP INDEX IF EXISTS AKAIA_KMC");
    exec(db, indexes[2]); // the schema's
    sqlite3_close(db);
}
BENCHMARK(BM_AccountSums)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The journal book's statement alone, walked to its end with every column read.
void BM_WalkJournalRows(benchmark::State& state) {
    book();
    zepu::reports::JournalCriteria criteria;
    criteria.year = 2024;
    const zepu::reports::JournalBook journal(criteria);
    qint64 rows = 0;
    for (auto _ : state) {
        QSqlQuery q = zepu::data::DataModule::instance().execForward(journal.querySql(), journal.queryValues());
        rows = 0;
        while (q.next()) {
            for (int c = 0; c < 15; ++c) benchmark::DoNotOptimize(q.value(c));
            ++rows;
        }
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_WalkJournalRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Saves the book made by `make` as a workbook, as its criteria screen runs it, into `file` of the
// book's folder; time, peak memory and file size as counters.
void saveBook(benchmark::State& state, const QString& file, const QString& caption,
              const std::function<std::unique_ptr<zepu::reports::ReportBook>()>& make) {
    SavePrompter prompter;
    zepu::platform::Prompter::install(&prompter);
    prompter.file = book().dir.path() + QLatin1Char('/') + file;
    const double before = peakMegabytes();
    double seconds = 0;
    for (auto _ : state) {
        const std::unique_ptr<zepu::reports::ReportBook> report = make();
        QElapsedTimer timer;
        timer.start();
        const auto outcome = zepu::reports::runReport(*report, zepu::reports::OutputChoice::Workbook,
                                                      QStringLiteral("2024"), {{}, caption});
        seconds = static_cast<double>(timer.elapsed()) / 1000.0;
        if (outcome != zepu::reports::RunOutcome::Done) state.SkipWithError("not saved");
    }
    zepu::platform::Prompter::install(nullptr);
    state.counters["seconds"] = seconds;
    state.counters["peak_MB_before"] = before;
    state.counters["peak_MB"] = peakMegabytes();
    state.counters["file_MB"] = static_cast<double>(QFileInfo(prompter.file).size()) / 1e6;
}

// The whole year's journal book.
void BM_SaveJournalBook(benchmark::State& state) {
    book();
    saveBook(state, QStringLiteral("book.xlsx"), QStringLiteral("仕訳帳"), [] {
        zepu::reports::JournalCriteria criteria;
        criteria.year = 2024;
        criteria.yearText = QStringLiteral("2024");
        return std::make_unique<zepu::reports::JournalBook>(criteria);
    });
}
BENCHMARK(BM_SaveJournalBook)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The whole year's general ledger: every account and sub-account of the five units.
void BM_SaveGeneralLedger(benchmark::State& state) {
    book();
    // Every generated account and sub-account in the account master, so each line is printed.
    zepu::data::DataModule::instance().exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<119) "
        "INSERT OR IGNORE INTO AKMKA SELECT 1010+(i/3)*100,i%3,'A','科目','',MIN(5,1+i/30) FROM n"));
    saveBook(state, QStringLiteral("ledger.xlsx"), QStringLiteral("総勘定元帳"), [] {
        zepu::reports::LedgerCriteria criteria;
        criteria.year = 2024;
        return std::make_unique<zepu::reports::LedgerBook>(zepu::reports::LedgerBook::Kind::GeneralLedger, criteria);
    });
}
BENCHMARK(BM_SaveGeneralLedger)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
