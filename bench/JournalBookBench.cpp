// The journal book and the general ledger of a generated year saved as workbooks, side by side with
// the `ledger` command-line tool on the same book (`ledger print` for the journal book, `ledger
// register` for the general ledger) when it is installed.
//
// Run: cmake --preset bench && cmake --build --preset bench --target bench_journal_book &&
//      build/bench/bench/bench_journal_book [vouchers] [database] [repeats]
//   vouchers  size of the generated book of 2024 (the installed chart, three units, as the voucher
//             store's benchmark makes it); without it the book is run at 10,000, 100,000 and 300,000
//   database  where the book is kept (default: a temporary folder); a file there holding a book of
//             that size is used as it is, any other is replaced. The book in `ledger`'s form is
//             written beside it as <database>.ledger
//   repeats   runs after the first of every case (default 3)
//
// Every run is a process of its own (this program started again with --run), so each case's peak
// resident memory is its own; our side and `ledger` alternate. A run of ours is timed from the
// criteria's start to the saved workbook (runReport, the save dialog answered at once); `ledger` is
// timed as its whole process with its output thrown away. Reported: the first run apart, the median
// of the repeats, the highest peak resident memory, and the ratio of the medians.
//
// --plan prints the general ledger's statement plan (EXPLAIN QUERY PLAN) on the book.
//
// Figures (release build, 8-core VM shared with other builds, SQLite 3.40, ledger 3.3.0; first run,
// median of the repeats, highest peak resident memory; times swing by a third between sessions on
// this machine, the ratio of the alternating sides less):
//   vouchers  case     first    median   peak     file     ledger    median    peak      ratio
//    10,000   journal  0.44 s   0.43 s    60 MB    9 MB    print     0.52 s     75 MB    0.82
//    10,000   ledger   0.47 s   0.46 s    58 MB    9 MB    register  2.0 s      72 MB    0.23
//   100,000   journal  3.3 s    3.2 s    125 MB   95 MB    print     5.1 s     609 MB    0.64
//   100,000   ledger   3.9 s    3.9 s    134 MB   83 MB    register  20 s      584 MB    0.19
//   300,000   journal  9.0 s    8.8 s    127 MB  283 MB    print     15 s     1794 MB    0.60
//   300,000   ledger   15 s     16 s     144 MB  245 MB    register  88 s     1721 MB    0.18
// (Another session at 100,000: journal 5.0 s against 7.3 s, 0.69; ledger 5.8 s against 31 s, 0.19.)
// At 10,000 the journal book's fixed part (template, package, process) weighs: it stays above 0.7.
// Before the rows streamed (the whole workbook held to the save, the counter lines joined per run,
// the lines sorted): at 100,000 the journal book took 7.6-9.2 s and 335 MB, the general ledger
// 14.5-15.3 s and 332 MB, and memory grew with the book. Now the peak is SQLite's page cache of a
// run (64 MB), the rows not yet written out (4,096 and more) and the texts given more than once.
//
// Where the time goes now (perf, journal book at 100,000, 650,000 detail rows, all threads, before the
// rows' XML moved to the compressing threads): zlib 32 % (the sheet XML, several hundred MB, into
// 95 MB, on other cores while the rows are filled),
// our code 19 % (the books' texts, the cells, the XML of the rows), libc 17 % (copies, allocation),
// the kernel 12 %, SQLite 8 %, Qt 7 % (the statement's values, the texts). General ledger: its
// statement alone takes 1.5 s in the sqlite3 shell with the ledger index and a 64 MB page cache
// (2.3 s with the default cache), the counter lines 0.4 s.
#include "data/DataModule.h"
#include "data/Settings.h"
#include "platform/Prompter.h"
#include "reports/JournalBook.h"
#include "reports/LedgerBook.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "BenchSqlite.h"
#include "GeneratedBook.h"

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace zepu::bench;

// Answers the save dialog with a file beside the book.
class SavePrompter : public zepu::platform::Prompter {
public:
    QString file;
    zepu::platform::Answer show(const zepu::platform::Message&) override { return zepu::platform::Answer::Yes; }
    QString saveFileName(const zepu::platform::SaveFileRequest&) override { return file; }
    PrinterChoice choosePrinter() override { return {}; }
};

int vouchersIn(const QString& path) {
    if (!QFileInfo::exists(path)) return -1;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return -1;
    sqlite3_stmt* q = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM AKAIA WHERE AKNEN=2024 AND AKRKB=0", -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW)
        n = sqlite3_column_int(q, 0);
    sqlite3_finalize(q);
    sqlite3_close(db);
    return n;
}

// The book in `ledger`'s journal form: one transaction per voucher, each line a posting to
// "code name" with a debit positive and a credit negative.
void writeLedgerJournal(const QString& database, const QString& journal) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the book");
    sqlite3_stmt* q = prepare(db, "SELECT AKTAN,AKTNO,AKRKB,AKYMD,AKKMC,AKKMN,AKKIN,AKTKY FROM AKAIA WHERE AKNEN=2024 "
                                  "ORDER BY AKTAN,AKTNO,AKRKB,AKGYO");
    std::FILE* out = std::fopen(QFile::encodeName(journal).constData(), "w");
    if (!out) throw std::runtime_error("cannot write the ledger journal");
    while (sqlite3_step(q) == SQLITE_ROW) {
        const int side = sqlite3_column_int(q, 2);
        if (side == 0) {
            const int ymd = sqlite3_column_int(q, 3);
            std::fprintf(out, "\n%04d/%02d/%02d (%d-%d) %s\n", ymd / 10000, ymd / 100 % 100, ymd % 100,
                         sqlite3_column_int(q, 0), sqlite3_column_int(q, 1),
                         reinterpret_cast<const char*>(sqlite3_column_text(q, 7)));
            continue;
        }
        const long long amount = sqlite3_column_int64(q, 6);
        std::fprintf(out, "    %04d %s  %lld\n", sqlite3_column_int(q, 4),
                     reinterpret_cast<const char*>(sqlite3_column_text(q, 5)), side == 1 ? amount : -amount);
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    if (std::fclose(out) != 0) throw std::runtime_error("cannot write the ledger journal");
}

// A book of `vouchers` at `path`, with the master rows the general ledger prints every account by.
void ensureBook(int vouchers, const QString& path) {
    if (vouchersIn(path) == vouchers && QFileInfo::exists(path + QStringLiteral(".ledger"))) return;
    QElapsedTimer t;
    t.start();
    generate(path, vouchers);
    writeLedgerJournal(path, path + QStringLiteral(".ledger"));
    std::printf("book of %d vouchers built at %s in %.1f s\n", vouchers, qPrintable(path),
                static_cast<double>(t.elapsed()) / 1000.0);
}

// One run of ours in this process: the milliseconds of runReport, the peak resident memory.
int runOnce(const QString& kind, const QString& path) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("@ZEPU/@OBJ"));
    QDir(dir.path()).mkpath(QStringLiteral("@ZEPU/@XLS"));
    for (const char* name : {"/AP1010XL.xlsx", "/AP3010XL.xlsx"})
        QFile::copy(QStringLiteral(ZEPU_TEMPLATE_DIR) + QLatin1String(name),
                    dir.path() + QStringLiteral("/@ZEPU/@XLS") + QLatin1String(name));
    qputenv("ZEPU_ROOT", dir.path().toUtf8());
    zepu::data::DataModule dml(path);
    zepu::data::Settings::shared().read(zepu::data::SettingsSet::B);
    SavePrompter prompter;
    zepu::platform::Prompter::install(&prompter);
    prompter.file = dir.path() + QStringLiteral("/book.xlsx");
    std::unique_ptr<zepu::reports::ReportBook> book;
    if (kind == QLatin1String("journal")) {
        zepu::reports::JournalCriteria criteria;
        criteria.year = Year;
        criteria.yearText = QString::number(Year);
        book = std::make_unique<zepu::reports::JournalBook>(criteria);
    } else {
        zepu::reports::LedgerCriteria criteria;
        criteria.year = Year;
        book = std::make_unique<zepu::reports::LedgerBook>(zepu::reports::LedgerBook::Kind::GeneralLedger, criteria);
    }
    QElapsedTimer t;
    t.start();
    const auto outcome = zepu::reports::runReport(*book, zepu::reports::OutputChoice::Workbook,
                                                  QString::number(Year), {{}, QStringLiteral("bench")});
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    zepu::platform::Prompter::install(nullptr);
    if (outcome != zepu::reports::RunOutcome::Done) return 1;
    std::printf("%.1f %.1f %.1f\n", ms, peakMegabytes(), static_cast<double>(QFileInfo(prompter.file).size()) / 1e6);
    return 0;
}

struct Sample {
    double ms = 0;     // ours: runReport; ledger: its process
    double peakMB = 0;
    double fileMB = 0;
};

// Runs the program with its arguments, its output into `output`; the wall time and the peak
// resident memory of the process.
Sample spawn(const std::vector<std::string>& args, const char* output) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + args[0]);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Sample s;
    s.ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    s.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(args[0] + " failed");
    return s;
}

Sample ours(const std::string& self, const std::string& kind, const QString& path) {
    const std::string result = (QDir::tempPath() + QStringLiteral("/bench_journal_book.%1.out").arg(getpid())).toStdString();
    Sample process = spawn({self, "--run", kind, path.toStdString()}, result.c_str());
    QFile f(QString::fromStdString(result));
    f.open(QIODevice::ReadOnly);
    const QList<QByteArray> fields = f.readAll().trimmed().split(' ');
    f.close();
    f.remove();
    if (fields.size() < 3) throw std::runtime_error("no result from the run");
    Sample s;
    s.ms = fields[0].toDouble();
    s.peakMB = process.peakMB;
    s.fileMB = fields[2].toDouble();
    return s;
}

struct Series {
    std::vector<Sample> runs;
    double first() const { return runs.front().ms; }
    double median() const {
        std::vector<double> t;
        for (std::size_t i = 1; i < runs.size(); ++i) t.push_back(runs[i].ms);
        if (t.empty()) return first();
        std::sort(t.begin(), t.end());
        return t[t.size() / 2];
    }
    double peak() const {
        double p = 0;
        for (const auto& r : runs) p = std::max(p, r.peakMB);
        return p;
    }
};

void printPlan(const QString& path) {
    zepu::data::DataModule dml(path);
    zepu::reports::LedgerCriteria criteria;
    criteria.year = Year;
    zepu::reports::LedgerBook ledger(zepu::reports::LedgerBook::Kind::GeneralLedger, criteria);
    ledger.prepare();
    QSqlQuery plan = dml.execForward(QStringLiteral("EXPLAIN QUERY PLAN ") + ledger.querySql(), ledger.queryValues());
    while (plan.next()) std::printf("  %s\n", qPrintable(plan.value(3).toString()));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == QLatin1String("--run")) return runOnce(args[2], args[3]);

    QTemporaryDir dir;
    if (args.size() >= 2 && args[1] == QLatin1String("--plan")) {
        const int vouchers = args.size() > 2 ? args[2].toInt() : 100000;
        const QString path = args.size() > 3 ? args[3] : dir.filePath(QStringLiteral("book.db"));
        ensureBook(vouchers, path);
        printPlan(path);
        return 0;
    }
    std::vector<int> sizes{10000, 100000, 300000};
    if (args.size() > 1) sizes = {args[1].toInt()};
    const int repeats = args.size() > 3 ? args[3].toInt() : 3;
    const bool withLedger = QFileInfo::exists(QStringLiteral("/usr/bin/ledger")) ||
                            !QStandardPaths::findExecutable(QStringLiteral("ledger")).isEmpty();
    if (!withLedger) std::printf("`ledger` is not installed: our figures only\n");
    const std::string self = QCoreApplication::applicationFilePath().toStdString();

    std::printf("%-8s %-8s %-9s %10s %10s %9s %8s   %-16s %10s %10s %9s %7s\n", "vouchers", "case", "", "first ms",
                "median ms", "peak MB", "file MB", "anchor", "first ms", "median ms", "peak MB", "ratio");
    for (const int vouchers : sizes) {
        const QString path = args.size() > 2 ? args[2] : dir.filePath(QStringLiteral("book%1.db").arg(vouchers));
        ensureBook(vouchers, path);
        const std::string journal = (path + QStringLiteral(".ledger")).toStdString();
        for (const char* kind : {"journal", "ledger"}) {
            const std::string command = std::string(kind) == "journal" ? "print" : "register";
            Series mine, anchor;
            for (int r = 0; r <= repeats; ++r) {
                mine.runs.push_back(ours(self, kind, path));
                if (withLedger) anchor.runs.push_back(spawn({"ledger", "-f", journal, command}, "/dev/null"));
            }
            std::printf("%-8d %-8s %-9s %10.0f %10.0f %9.1f %8.1f", vouchers, kind, "", mine.first(), mine.median(),
                        mine.peak(), mine.runs.front().fileMB);
            if (withLedger)
                std::printf("   ledger %-8s %10.0f %10.0f %9.1f %7.2f", command.c_str(), anchor.first(), anchor.median(),
                            anchor.peak(), mine.median() / anchor.median());
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    return 0;
}
