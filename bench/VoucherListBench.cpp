// The voucher inquiry list over a book of 100,000 voucher rows (25,000 vouchers of a header and
// three lines over two years and five units): opening it without a key preset, which lists every
// row, and sorting it by a title click, each with the repaint that follows.
//
// Run: cmake --preset bench && cmake --build --preset bench --target bench_voucher_list &&
// build/bench/bench/bench_voucher_list.
//
// Figures (release build, offscreen, one core of an 8-core AMD EPYC): opening the list over all
// 100,000 rows 386 ms (the query, the copy into the snapshot, the names of the sides and the first
// paint); a title click sorting all rows 15 ms on the description (text) and 14 ms on the amount.
#include "data/DataModule.h"
#include "journal/VoucherLists.h"
#include "screens/ListDialog.h"
#include "screens/GridSortProxy.h"
#include "screens/GridView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchSqlite.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <random>
#include <stdexcept>

using zepu::journal::voucherInquiryList;
using zepu::screens::ListDialog;

namespace {

constexpr int kVouchers = 25000;

using zepu::bench::exec;
using zepu::bench::createInstalledDatabase;

// An install root with the schema, the seed and the generated book; the data module on it.
struct Book {
    QTemporaryDir dir;
    std::unique_ptr<zepu::data::DataModule> dml;

    Book() {
        QDir(dir.path()).mkpath(QStringLiteral("@ZEPU/@OBJ"));
        qputenv("ZEPU_ROOT", dir.path().toUtf8());
        const QString path = dir.path() + QStringLiteral("/@ZEPU/ZEPU_DB");
        sqlite3* db = createInstalledDatabase(path);
        exec(db, "BEGIN");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO AKAIA VALUES (?,?,?,?,?,'A',?,?,0,?,'',?,?,0,?,'',0,0,0,0,0,0,0,0,?,?,0)",
                           -1, &insert, nullptr);
        std::mt19937 random(20240401);
        const char* names[] = {"現金", "普通預金", "肥料費", "種苗費", "売上高"};
        const char* descriptions[] = {"肥料購入", "種苗購入", "農産物売上", "ﾋﾘｮｳ代", "修繕"};
        for (int v = 0; v < kVouchers; ++v) {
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
                if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
                sqlite3_reset(insert);
            }
        }
        sqlite3_finalize(insert);
        exec(db, "COMMIT");
        sqlite3_close(db);
        dml = std::make_unique<zepu::data::DataModule>(path);
    }
};

Book& book() {
    static Book b;
    return b;
}

// Creation on the year-end screen's key without a year, the show with its first
// search over every row, and the first paint.
void BM_OpenVoucherList(benchmark::State& state) {
    book();
    int rows = 0;
    for (auto _ : state) {
        ListDialog list(voucherInquiryList({0, 1, 0, 0, 0}), nullptr);
        list.show();
        QApplication::processEvents();
        rows = list.grid()->model()->rowCount();
        state.PauseTiming();
        list.close();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenVoucherList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// One title click that sorts the whole list (column 3 摘要, a text; column 11 金額, an integer), and
// the repaint.
void BM_SortByTitleClick(benchmark::State& state) {
    book();
    ListDialog list(voucherInquiryList({}), nullptr);
    list.show();
    QApplication::processEvents();
    const int column = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        while (list.grid()->proxy()->mark(column) != zepu::screens::GridSortProxy::Mark::None)
            list.grid()->titleClicked(column);
        QApplication::processEvents();
        state.ResumeTiming();
        list.grid()->titleClicked(column);
        QApplication::processEvents();
    }
    state.counters["rows"] = list.grid()->model()->rowCount();
}
BENCHMARK(BM_SortByTitleClick)->Arg(3)->Arg(11)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
