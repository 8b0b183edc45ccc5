// The year-end carry-forward on a generated book.
//
// Run: build/bench/bench/bench_year_end [vouchers] [database]
//   vouchers  size of the generated book of 2024 (default 100000), as the voucher store's benchmark
//             makes it: three accounting units, the installed chart of 88 accounts; every balance-sheet
//             account of every unit has an opening balance of 2024. Every amount is set to 1 yen,
//             so that the balances fit the 8-digit column (the generated amounts move the cash
//             account by billions, which stops the run before it writes)
//   database  where the book is built (default: a temporary folder); an existing file is replaced
//
// Cases, each reported as its first run and the median of the repeats that follow, with the
// resident memory after the case and its growth during it:
//   all    the opening balances of 2025 for every unit and account, the whole year deleted first
//   range  unit 1 and accounts 1000 to 1999 only, the rows in range deleted first
//
// Figures (release build, AMD EPYC, SQLite 3.40; median of 10 after the first run), 264 rows written:
//   vouchers   all        range
//    50,000    43 ms      13 ms
//   100,000    66 ms      23 ms
//   200,000   141 ms      46 ms
// The time grows in line with the vouchers: one aggregate per unit over the covering account index
// reads them all, and the writes (264 rows with their history rows) stay the same. Resident memory
// stays at 14 MB; the run keeps only the rows it is about to write.
#include "data/DataModule.h"
#include "yearend/YearEndCarryForward.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "BenchSqlite.h"
#include "GeneratedBook.h"

using namespace zepu::bench;
using namespace zepu::yearend;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int vouchers = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString path = benchDatabase(dir, argc, argv);

    QElapsedTimer built;
    built.start();
    generate(path, vouchers);
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    exec(db, "UPDATE AKAIA SET AKKIN=1 WHERE AKRKB<>0;"
             "INSERT INTO AKMZA SELECT 2024,AATAN,ABKMC,ABHKC,'A',1000 FROM AKTNA,AKMKA WHERE ABKBN BETWEEN 1 AND 3");
    sqlite3_close(db);
    std::printf("book of %d vouchers at %s built in %.1f s\n", vouchers, qPrintable(path),
                static_cast<double>(built.elapsed()) / 1000.0);

    zepu::data::DataModule dml(path);
    const int repeats = 10;
    const auto run = [](const CarryForwardRequest& request) {
        return [request](int) {
            if (carryForward(request, [](const QString&) { return true; }) != CarryForwardOutcome::Done)
                throw std::runtime_error("the carry-forward stopped");
        };
    };
    report("all", measure(repeats, [](int) {}, run({.year = Year + 1})));
    report("range", measure(repeats, [](int) {}, run({.year = Year + 1, .units = {1, 1}, .accounts = {1000, 1999}, .deleteAll = false})));
    QSqlQuery rows = dml.exec(QStringLiteral("SELECT COUNT(*) FROM AKMZA WHERE AENEN=?"), {Year + 1});
    rows.next();
    std::printf("rows of %d after the runs: %lld\n", Year + 1, rows.value(0).toLongLong());
    return 0;
}
