// The trial balance and the income and expenditure trend of a generated year, saved as workbooks.
//
// Run: build/bench/bench/bench_statements [vouchers] [database]
//   vouchers  size of the generated book of 2024 (default 100000): three accounting units, the
//             installed chart, vouchers of two to eight lines; every account of every unit opens with
//             a balance
//   database  where the book is built (default: a temporary folder); an existing file is replaced
//
// Cases, each in a process of its own so that its peak memory is its own, reported as the first run
// and the median of the repeats that follow:
//   trial, trend          account rows of every unit
//   trial-sub, trend-sub  sub-account rows
// When the `ledger` command is installed, the same book exported as a ledger journal (one
// transaction per voucher, accounts "unit:account", the opening balances as one transaction per
// unit) and `ledger balance` and `ledger balance --monthly` timed on it beside them.
//
// Figures (release build, 8 cores, SQLite 3.40, Ledger 3.3; 100,000 vouchers, 600,000 rows of AKAIA;
// first run / median of 5):
//   trial        128 /  114 ms   peak 27 MB   (88 accounts of 3 units, 38 KB workbook)
//   trial-sub    132 /  113 ms   peak 27 MB
//   trend        554 /  557 ms   peak 29 MB
//   trend-sub    583 /  545 ms   peak 29 MB
//   ledger balance            3,060 / 2,653 ms, ledger's peak 502 MB
//   ledger balance --monthly  4,083 / 5,303 ms, ledger's peak 509 MB
// Both statements sum over the account index alone, which carries side, amount and date: without
// the date the trend looked every line up and took 1.9 s. Memory does not grow with the book: the
// rows are read once in order and only the running totals are kept.
#include "data/DataModule.h"
#include "data/Settings.h"
#include "platform/Prompter.h"
#include "reports/Statements.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include "BenchSqlite.h"
#include "GeneratedBook.h"

#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <memory>
#include <stdexcept>

using namespace zepu::bench;

namespace {

constexpr int repeats = 5;

// Answers the confirmation and the save dialog with one file.
class SavePrompter : public zepu::platform::Prompter {
public:
    QString file;
    zepu::platform::Answer show(const zepu::platform::Message&) override { return zepu::platform::Answer::Yes; }
    QString saveFileName(const zepu::platform::SaveFileRequest&) override { return file; }
    PrinterChoice choosePrinter() override { return {}; }
};

// One case in this process: the statement saved `repeats` + 1 times.
int runCase(const QString& name, const QString& root, const QString& database) {
    qputenv("ZEPU_ROOT", root.toUtf8());
    zepu::data::DataModule dml(database);
    zepu::data::Settings::shared().read(zepu::data::SettingsSet::B);
    SavePrompter prompter;
    prompter.file = root + QStringLiteral("/") + name + QStringLiteral(".xlsx");
    zepu::platform::Prompter::install(&prompter);
    zepu::reports::StatementCriteria criteria;
    criteria.year = Year;
    criteria.yearText = QString::number(Year);
    criteria.subAccountMode = name.endsWith(QStringLiteral("-sub"));
    const bool trend = name.startsWith(QStringLiteral("trend"));
    const Result r = measure(repeats, [](int) {}, [&](int) {
        const auto book = trend ? zepu::reports::makeIncomeTrend(criteria) : zepu::reports::makeTrialBalance(criteria);
        if (zepu::reports::runReport(*book, zepu::reports::OutputChoice::Workbook, criteria.yearText, {{}, name}) !=
            zepu::reports::RunOutcome::Done)
            throw std::runtime_error("the statement was not saved");
    });
    zepu::platform::Prompter::install(nullptr);
    report(qPrintable(name), r);
    std::printf("       workbook %.1f KB\n", static_cast<double>(QFile(prompter.file).size()) / 1024.0);
    return 0;
}

// The generated year as a ledger journal: amounts debit positive, credit negative.
void exportLedger(const QString& database, const QString& file) {
    sqlite3* db = nullptr;
    sqlite3_open(database.toUtf8().constData(), &db);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write the journal");
    QTextStream s(&out);
    sqlite3_stmt* openings = prepare(db, "SELECT AETAN,AEKMC,AEHKC,AEZAN*CASE WHEN ABKBN IN (2,3,4) THEN -1 ELSE 1 END "
                                         "FROM AKMZA JOIN AKMKA ON ABKMC=AEKMC AND ABHKC=0 WHERE AENEN=? "
                                         "ORDER BY AETAN,AEKMC,AEHKC");
    sqlite3_bind_int(openings, 1, Year);
    int unit = -1;
    while (sqlite3_step(openings) == SQLITE_ROW) {
        const int u = sqlite3_column_int(openings, 0);
        if (u != unit) {
            if (unit >= 0) s << "    U" << unit << ":Opening\n\n";
            s << Year << "/01/01 Opening balances of unit " << u << "\n";
            unit = u;
        }
        s << "    U" << u << ':' << sqlite3_column_int(openings, 1) << '.' << sqlite3_column_int(openings, 2) << "  "
          << sqlite3_column_int64(openings, 3) << '\n';
    }
    if (unit >= 0) s << "    U" << unit << ":Opening\n\n";
    sqlite3_finalize(openings);
    sqlite3_stmt* lines = prepare(db, "SELECT AKTAN,AKTNO,AKYMD,AKRKB,AKKMC,AKHKC,AKKIN FROM AKAIA "
                                      "WHERE AKNEN=? AND AKRKB<>0 ORDER BY AKTAN,AKTNO,AKRKB,AKGYO");
    sqlite3_bind_int(lines, 1, Year);
    qint64 voucher = -1;
    while (sqlite3_step(lines) == SQLITE_ROW) {
        const int u = sqlite3_column_int(lines, 0);
        const qint64 key = static_cast<qint64>(u) * 1000000 + sqlite3_column_int(lines, 1);
        if (key != voucher) {
            const int date = sqlite3_column_int(lines, 2);
            s << '\n' << date / 10000 << '/' << QString::number(date / 100 % 100).rightJustified(2, '0') << '/'
              << QString::number(date % 100).rightJustified(2, '0') << " voucher " << sqlite3_column_int(lines, 1) << '\n';
            voucher = key;
        }
        const qint64 amount = sqlite3_column_int64(lines, 6);
        s << "    U" << u << ':' << sqlite3_column_int(lines, 4) << '.' << sqlite3_column_int(lines, 5) << "  "
          << (sqlite3_column_int(lines, 3) == 1 ? amount : -amount) << '\n';
    }
    sqlite3_finalize(lines);
    sqlite3_close(db);
}

// `ledger balance` on the exported journal in a process of this case's own; the peak memory reported
// is ledger's.
int runLedger(const QString& name, const QString& journal) {
    const QString ledger = QStandardPaths::findExecutable(QStringLiteral("ledger"));
    QStringList arguments{QStringLiteral("-f"), journal, QStringLiteral("balance")};
    if (name.endsWith(QStringLiteral("monthly"))) arguments << QStringLiteral("--monthly");
    const Result r = measure(repeats, [](int) {}, [&](int) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(ledger, arguments);
        if (!p.waitForFinished(-1) || p.exitCode() != 0) throw std::runtime_error("ledger failed");
    });
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    std::printf("%-9s first %8.3f ms   median %8.3f ms   ledger's peak %7.1f MB\n", qPrintable(name), r.first, r.median,
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "--case") == 0) {
        const QString name = QString::fromLocal8Bit(argv[2]);
        if (name.startsWith(QStringLiteral("ledger"))) return runLedger(name, QString::fromLocal8Bit(argv[3]));
        return runCase(name, QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    }

    const int vouchers = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString path = benchDatabase(dir, argc, argv);
    QDir(dir.path()).mkpath(QStringLiteral("@ZEPU/@XLS"));
    for (const char* name : {"/AP4010XL.xlsx", "/AP5010XL.xlsx"})
        QFile::copy(QStringLiteral(ZEPU_TEMPLATE_DIR) + QLatin1String(name), dir.path() + QStringLiteral("/@ZEPU/@XLS") + QLatin1String(name));

    QElapsedTimer built;
    built.start();
    generate(path, vouchers);
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    exec(db, "INSERT INTO AKMZA SELECT 2024,AATAN,ABKMC,ABHKC,'A',1000 FROM AKTNA,AKMKA");
    sqlite3_close(db);
    std::printf("book of %d vouchers at %s built in %.1f s\n", vouchers, qPrintable(path),
                static_cast<double>(built.elapsed()) / 1000.0);
    std::fflush(stdout);

    QStringList cases{"trial", "trend", "trial-sub", "trend-sub"};
    const QString journal = dir.path() + QStringLiteral("/book.ledger");
    if (QStandardPaths::findExecutable(QStringLiteral("ledger")).isEmpty()) {
        std::printf("ledger is not installed: no comparison\n");
    } else {
        exportLedger(path, journal);
        cases << "ledger" << "ledger-monthly";
    }
    for (const QString& name : std::as_const(cases)) {
        std::fflush(stdout);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QString::fromLocal8Bit(argv[0]),
                    {QStringLiteral("--case"), name, name.startsWith(QStringLiteral("ledger")) ? journal : dir.path(), path});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::fprintf(stderr, "case %s failed\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
