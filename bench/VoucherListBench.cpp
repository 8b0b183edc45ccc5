// The voucher inquiry list over a generated book: opened without a key preset, which lists every row.
//
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench/bench_voucher_list [rows] [database]
//   rows      voucher rows of the book (default 1000000): vouchers of a header and three lines over
//             two years and five units
//   database  where the book is built (default: a temporary folder); an existing file is replaced
//
// Each case runs in a process of its own and is reported as its first run and the median of the
// repeats, with the resident memory after it, its growth and the process's peak:
//   first  the list created and shown to its first rows painted (the query, the first rows, the
//          names of the sides, the first paint)
//   all    the same to every row in the grid (the background read of the rest taken in)
//   sort   one title click sorting every row (column 3 摘要, a text), with the repaint
//
// Figures (release build, 1,000,000 rows, shared 8-core AMD EPYC):
//   first  69 ms first, 18 ms median, peak 45 MB (before the rest was read in the background the
//          first rows came with all of them: 5.8–8.3 s first, 3.6–4.3 s median, peak 463 MB)
//   all    5.9–7.6 s first, 5.2–6.4 s median, peak 455 MB: the whole copy, in the background
//   sort   273–332 ms median (431–446 ms before)
#include "data/DataModule.h"
#include "journal/VoucherLists.h"
#include "screens/GridSnapshot.h"
#include "screens/GridSortProxy.h"
#include "screens/GridView.h"
#include "screens/ListDialog.h"

#include <QApplication>
#include <QTemporaryDir>

#include "BenchSqlite.h"
#include "GeneratedBook.h"

#include <sqlite3.h>

#include <cstdio>
#include <random>
#include <stdexcept>

using zepu::journal::voucherInquiryList;
using zepu::screens::ListDialog;

using namespace zepu::bench;

namespace {

// `rows` rows: vouchers of a header and three lines.
void build(const QString& path, int rows) {
    sqlite3* db = createInstalledDatabase(path);
    exec(db, "BEGIN");
    sqlite3_stmt* insert =
        prepare(db, "INSERT INTO AKAIA VALUES (?,?,?,?,?,'A',?,?,0,?,'',?,?,0,?,'',0,0,0,0,0,0,0,0,?,?,0)");
    std::mt19937 random(20240401);
    const char* names[] = {"現金", "普通預金", "肥料費", "種苗費", "売上高"};
    const char* descriptions[] = {"肥料購入", "種苗購入", "農産物売上", "ﾋﾘｮｳ代", "修繕"};
    const int vouchers = (rows + 3) / 4;
    for (int v = 0; v < vouchers; ++v) {
        const int year = 2023 + v % 2;
        const int unit = 1 + (v / 2) % 5;
        const int number = v / 10 + 1;
        const int date = year * 10000 + (1 + static_cast<int>(random() % 12)) * 100 + 1 + static_cast<int>(random() % 28);
        const qint64 amount = static_cast<qint64>(random() % 100000) * 10;
        for (int line = 0; line < 4; ++line) {
            const int kind = line == 0 ? 0 : (line == 3 ? 2 : 1);
            int i = 1;
            sqlite3_bind_int(insert, i++, year);
            sqlite3_bind_int(insert, i++, unit);
            sqlite3_bind_int(insert, i++, number);
            sqlite3_bind_int(insert, i++, kind);
            sqlite3_bind_int(insert, i++, line == 0 ? 0 : (line == 3 ? 1 : line));
            sqlite3_bind_int(insert, i++, date);
            sqlite3_bind_int(insert, i++, line == 0 ? 0 : 1010 + static_cast<int>(random() % 40) * 100);
            sqlite3_bind_text(insert, i++, line == 0 ? "" : names[random() % 5], -1, SQLITE_STATIC);
            sqlite3_bind_int64(insert, i++, line == 0 ? 0 : (line == 3 ? amount : amount / 2));
            sqlite3_bind_int(insert, i++, line == 0 ? 0 : static_cast<int>(random() % 7));
            sqlite3_bind_text(insert, i++, line == 0 ? descriptions[random() % 5] : "", -1, SQLITE_STATIC);
            sqlite3_bind_int64(insert, i++, line == 0 ? 0 : amount);
            sqlite3_bind_int(insert, i++, date);
            step(db, insert);
        }
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// The list as the year-end screen opens it, without a year: every row.
std::unique_ptr<ListDialog> openList() {
    auto list = std::make_unique<ListDialog>(voucherInquiryList({0, 1, 0, 0, 0}), nullptr);
    list->show();
    QApplication::processEvents(); // the first paint
    return list;
}

void waitForEveryRow(const ListDialog& list) {
    while (!list.grid()->snapshot()->isComplete()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents(); // the repaint
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const BenchArgs args = benchArgs(dir, argc, argv, 1000000);
    if (!args.isCase()) {
        build(args.database, args.size);
        std::printf("book of %d voucher rows at %s\n", args.size, qPrintable(args.database));
        std::fflush(stdout);
        return runCases(args, argv[0], {"first", "all", "sort"}) ? 0 : 1;
    }

    zepu::data::DataModule dml(args.database);
    const QString& c = args.onlyCase;
    int rows = 0;
    if (c == QLatin1String("first") || c == QLatin1String("all")) {
        const bool all = c == QLatin1String("all");
        report(all ? "all" : "first", measure(5, [](int) {}, [&](int) {
            const auto list = openList();
            if (all) waitForEveryRow(*list);
            rows = list->grid()->model()->rowCount();
        }));
    }
    if (c == QLatin1String("sort")) {
        const auto list = openList();
        waitForEveryRow(*list);
        constexpr int column = 3;
        report("sort", measure(5, [&](int) {
            while (list->grid()->proxy()->mark(column) != zepu::screens::GridSortProxy::Mark::None)
                list->grid()->titleClicked(column);
            QApplication::processEvents();
        }, [&](int) {
            list->grid()->titleClicked(column);
            QApplication::processEvents();
        }));
        rows = list->grid()->model()->rowCount();
    }
    std::printf("%-6s rows in the grid: %d\n", qPrintable(c), rows);
    return 0;
}
