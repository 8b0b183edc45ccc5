// Journal entry's voucher store on a generated book.
//
// Run: build/bench/bench/bench_voucher_store [vouchers] [database]
//   vouchers  size of the generated book (default 100000): vouchers of 2 to 8 lines over one year,
//             three accounting units, accounts of the installed chart, each row with its history row
//   database  where the book is built (default: a temporary folder); an existing file of that name
//             is replaced
//   ZEPU_BENCH_JOURNAL=wal  runs the cases with write-ahead logging and full sync
//
// Each case runs in a process of its own and is reported as its first run and the median of the
// repeats that follow, with the resident memory after the case, its growth and the process's peak:
//   save          VoucherStore::saveNew of a 10-line voucher handed over as journal entry holds it
//                 (counter, header, lines, history rows), durability off (synchronous=OFF): the
//                 processor's cost
//   bare          the same rows written by one bare SQLite transaction of prepared statements on a
//                 connection of the same settings, durability off (the floor a save can reach)
//   save-durable  the save with the file's own durability (full sync)
//   bare-durable  the bare transaction likewise
//   next, prev    VoucherStore::neighbour from random vouchers of the book
//
// Figures (release build, 8-core AMD EPYC shared with other builds):
//   20,000 vouchers, medians of 15 runs: save 0.46 ms against bare 0.35 ms, 1.3 times, since the
//   store writes the lines by one statement and their history rows by one and no longer reads its
//   lines back (0.54 ms, 1.5 times, counting journal entry's read of its work lines); before: save
//   0.60 ms against 0.35 ms, 1.7 times. save-durable 1.7–2.0 ms, bare-durable 1.3–1.9 ms.
//   100,000 vouchers, earlier: save 0.57–0.62 ms (1.36–2.37 ms before statements were kept
//   prepared), bare 0.36–0.49 ms; save-durable 2.7–3.2 ms (3.1–5.1 before), bare-durable 1.6–2.5 ms;
//   with ZEPU_BENCH_JOURNAL=wal: save-durable 0.92–1.18 ms against 2.3–2.7 ms with the rollback journal
#include "data/DataModule.h"
#include "journal/VoucherStore.h"
#include "journal/WorkLines.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "BenchSqlite.h"
#include "GeneratedBook.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <stdexcept>
#include <vector>

using namespace zepu::journal;
using zepu::data::Money;

using namespace zepu::bench;

namespace {

void saveCase(const BenchArgs& args, bool durable) {
    zepu::data::DataModule dml(args.database);
    for (const QString& pragma : journalPragmas()) dml.exec(pragma);
    if (!durable) dml.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    VoucherStore store;
    const WorkLineTable lines(JournalWorkTable);
    QList<WorkLine> held; // what journal entry hands to the save
    const auto typeTenLines = [&lines, &held](int) {
        lines.clear();
        for (int line = 1; line <= 5; ++line) {
            lines.store({.side = 1, .line = line, .account = 5110, .accountName = QStringLiteral("肥料費"),
                         .amount = Money(1000 * line), .description = QStringLiteral("肥料購入")});
            lines.store({.side = 2, .line = line, .account = 1010, .accountName = QStringLiteral("現金"),
                         .amount = Money(1000 * line), .description = QStringLiteral("肥料購入")});
        }
        held = lines.all();
    };
    const VoucherHeader header{.date = Year * 10000 + 1212, .entryName = QStringLiteral("肥料購入")};
    report(durable ? "save-durable" : "save",
           measure(50, typeTenLines, [&](int) { store.saveNew(Year, 1, header, held, QDateTime::currentDateTime()); }));
}

// The floor: the same 11 rows, 11 history rows and the counter in one transaction of prepared
// statements, on a connection opened as the data module opens its own.
void bareCase(const BenchArgs& args, bool durable) {
    sqlite3* bare = nullptr;
    sqlite3_open(args.database.toUtf8().constData(), &bare);
    exec(bare, "PRAGMA locking_mode=NORMAL; PRAGMA journal_mode=DELETE");
    for (const QString& pragma : journalPragmas()) exec(bare, pragma.toUtf8());
    if (!durable) exec(bare, "PRAGMA synchronous=OFF");
    sqlite3_busy_timeout(bare, 5000);
    {
        RowWriter writer(bare);
        sqlite3_stmt* counter = prepare(bare, "UPDATE ACN1A SET AGTNO=? WHERE AGTYP=2 AND AGNEN=? AND AGTAN=?");
        // Numbers after every voucher of unit 2, so that a case run again on the book writes new ones.
        sqlite3_stmt* last = prepare(bare, "SELECT COALESCE(MAX(AKTNO),0) FROM AKAIA WHERE AKNEN=2024 AND AKTAN=2");
        sqlite3_step(last);
        const int after = std::max(900000, sqlite3_column_int(last, 0));
        sqlite3_finalize(last);
        report(durable ? "bare-durable" : "bare", measure(50, [](int) {}, [&](int i) {
            const int number = after + 1 + i;
            exec(bare, "BEGIN");
            sqlite3_bind_int(counter, 1, number);
            sqlite3_bind_int(counter, 2, Year);
            sqlite3_bind_int(counter, 3, 2);
            step(bare, counter);
            writer.write(2, number, 0, 0, Year * 10000 + 1212, 0, {}, 0, "肥料購入");
            for (int line = 1; line <= 5; ++line) {
                writer.write(2, number, 1, line, Year * 10000 + 1212, 5110, "肥料費", 1000 * line, "肥料購入");
                writer.write(2, number, 2, line, Year * 10000 + 1212, 1010, "現金", 1000 * line, "肥料購入");
            }
            exec(bare, "COMMIT");
        }));
        sqlite3_finalize(counter);
    }
    sqlite3_close(bare);
}

void neighbourCase(const BenchArgs& args, bool forward) {
    zepu::data::DataModule dml(args.database);
    for (const QString& pragma : journalPragmas()) dml.exec(pragma);
    const VoucherStore store;
    std::mt19937 random(7);
    std::vector<VoucherId> starts;
    for (int i = 0; i <= 1000; ++i)
        starts.push_back({Year, 1 + static_cast<int>(random() % Units), 1 + static_cast<int>(random() % (args.size / Units))});
    report(forward ? "next" : "prev",
           measure(1000, [](int) {}, [&](int i) { store.neighbour(starts[static_cast<size_t>(i)], forward); }));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const BenchArgs args = benchArgs(dir, argc, argv, 100000);
    if (!args.isCase()) {
        QElapsedTimer built;
        built.start();
        generate(args.database, args.size);
        std::printf("book of %d vouchers at %s built in %.1f s%s\n", args.size, qPrintable(args.database),
                    static_cast<double>(built.elapsed()) / 1000.0, journalPragmas().isEmpty() ? "" : "; write-ahead log");
        std::fflush(stdout);
        return runCases(args, argv[0], {"save", "bare", "save-durable", "bare-durable", "next", "prev"}) ? 0 : 1;
    }
    const QString& c = args.onlyCase;
    if (c == QLatin1String("save") || c == QLatin1String("save-durable")) saveCase(args, c.endsWith(QLatin1String("durable")));
    if (c == QLatin1String("bare") || c == QLatin1String("bare-durable")) bareCase(args, c.endsWith(QLatin1String("durable")));
    if (c == QLatin1String("next") || c == QLatin1String("prev")) neighbourCase(args, c == QLatin1String("next"));
    return 0;
}
