// Journal entry's voucher store on a generated book.
//
// Run: build/bench/bench/bench_voucher_store [vouchers] [database]
//   vouchers  size of the generated book (default 100000): vouchers of 2 to 8 lines over one year,
//             three accounting units, accounts of the installed chart, each row with its history row
//   database  where the book is built (default: a temporary folder); an existing file of that name
//             is replaced
//
// Cases, each reported as its first run and the median of the repeats that follow, with the
// resident memory after the case and its growth during it:
//   save        VoucherStore::saveNew of a 10-line voucher (counter, header, lines, history rows)
//   bare        the same rows written by one bare SQLite transaction of prepared statements on a
//               connection of the same settings (the floor a save can reach)
//   next, prev  VoucherStore::neighbour from random vouchers of the book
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

constexpr int Year = 2024;
constexpr int Units = 3;


sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    return s;
}

void step(sqlite3* db, sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_reset(s);
}




// Writes one row of AKAIA and its history row with bound values: the shape of every row a save writes.
class RowWriter {
public:
    explicit RowWriter(sqlite3* db)
        : db_(db),
          row_(prepare(db, "INSERT INTO AKAIA VALUES (?,?,?,?,?,'A',?,?,0,?,'',?,0,0,?,'',0,0,0,0,0,0,0,0,?,?,?)")),
          history_(prepare(db, "INSERT INTO CKAIA VALUES (?,?,?,?,?,'A',?,?,0,?,'',?,0,0,?,'',0,0,0,0,0,0,0,0,?,?,?,"
                               "10,'BENCH',?,120000)")) {}
    ~RowWriter() {
        sqlite3_finalize(row_);
        sqlite3_finalize(history_);
    }
    void write(int unit, int number, int side, int line, int date, int account, const QByteArray& name,
               qint64 amount, const QByteArray& text) {
        for (sqlite3_stmt* s : {row_, history_}) {
            sqlite3_bind_int(s, 1, Year);
            sqlite3_bind_int(s, 2, unit);
            sqlite3_bind_int(s, 3, number);
            sqlite3_bind_int(s, 4, side);
            sqlite3_bind_int(s, 5, line);
            sqlite3_bind_int(s, 6, date);
            sqlite3_bind_int(s, 7, account);
            sqlite3_bind_text(s, 8, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(s, 9, amount);
            sqlite3_bind_text(s, 10, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(s, 11, amount);
            sqlite3_bind_int(s, 12, date);
            sqlite3_bind_int(s, 13, date);
            if (s == history_) sqlite3_bind_int(s, 14, date);
            step(db_, s);
        }
    }

private:
    sqlite3* db_;
    sqlite3_stmt* row_;
    sqlite3_stmt* history_;
};

struct Account {
    int code;
    QByteArray name;
};

// The book: schema, seed, and `vouchers` vouchers spread over the year and the units.
void generate(const QString& path, int vouchers) {
    sqlite3* db = createInstalledDatabase(path);
    exec(db, "INSERT INTO AKTNA VALUES (1,'A','本店',0); INSERT INTO AKTNA VALUES (2,'A','第二農場',0);"
             "INSERT INTO AKTNA VALUES (3,'A','加工所',0)");
    std::vector<Account> accounts;
    sqlite3_stmt* chart = prepare(db, "SELECT ABKMC,ABKNM FROM AKMKA WHERE ABHKC=0 ORDER BY ABKMC");
    while (sqlite3_step(chart) == SQLITE_ROW)
        accounts.push_back({sqlite3_column_int(chart, 0), reinterpret_cast<const char*>(sqlite3_column_text(chart, 1))});
    sqlite3_finalize(chart);

    exec(db, "BEGIN");
    {
        RowWriter writer(db);
        std::mt19937 random(20240401);
        const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        int numbers[Units + 1] = {};
        for (int v = 0; v < vouchers; ++v) {
            const int unit = 1 + v % Units;
            const int number = ++numbers[unit];
            const int date = Year * 10000 + (1 + v * 12 / vouchers) * 100 + pick(1, 28);
            writer.write(unit, number, 0, 0, date, 0, {}, 0, "仕訳");
            const int lines = pick(2, 8);
            qint64 debit = 0;
            for (int line = 1; line < lines; ++line) {
                const Account& a = accounts[static_cast<size_t>(pick(0, static_cast<int>(accounts.size()) - 1))];
                const qint64 amount = pick(1, 20000) * 10;
                writer.write(unit, number, 1, line, date, a.code, a.name, amount, "肥料購入 ほか");
                debit += amount;
            }
            writer.write(unit, number, 2, 1, date, 1010, "現金", debit, "");
        }
        sqlite3_stmt* counter = prepare(db, "INSERT INTO ACN1A VALUES (2,?,?,'A',?,'','','','','','','','','',0,0,0)");
        for (int unit = 1; unit <= Units; ++unit) {
            sqlite3_bind_int(counter, 1, Year);
            sqlite3_bind_int(counter, 2, unit);
            sqlite3_bind_int(counter, 3, numbers[unit]);
            step(db, counter);
        }
        sqlite3_finalize(counter);
    }
    exec(db, "COMMIT");
    sqlite3_close(db);
}

struct Result {
    double first = 0;
    double median = 0;
    double rssAfter = 0;
    double rssGrowth = 0;
};

// Runs `setup` untimed and `work` timed, once and then `repeats` times.
Result measure(int repeats, const std::function<void(int)>& setup, const std::function<void(int)>& work) {
    Result r;
    const double before = residentMegabytes();
    std::vector<double> times;
    for (int i = 0; i <= repeats; ++i) {
        setup(i);
        QElapsedTimer t;
        t.start();
        work(i);
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        if (i == 0)
            r.first = ms;
        else
            times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    r.median = times.empty() ? r.first : times[times.size() / 2];
    r.rssAfter = residentMegabytes();
    r.rssGrowth = r.rssAfter - before;
    return r;
}

void report(const char* name, const Result& r) {
    std::printf("%-6s first %8.3f ms   median %8.3f ms   rss %7.1f MB (+%.1f)   peak %7.1f MB\n", name, r.first,
                r.median, r.rssAfter, r.rssGrowth, peakMegabytes());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int vouchers = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("@ZEPU/@OBJ"));
    qputenv("ZEPU_ROOT", dir.path().toUtf8());
    const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.path() + QStringLiteral("/@ZEPU/ZEPU_DB");

    QElapsedTimer built;
    built.start();
    generate(path, vouchers);
    std::printf("book of %d vouchers at %s built in %.1f s\n", vouchers, qPrintable(path),
                static_cast<double>(built.elapsed()) / 1000.0);

    zepu::data::DataModule dml(path);
    VoucherStore store;
    const int repeats = 50;
    const auto typeTenLines = [](int) {
        WorkLines::clear();
        for (int line = 1; line <= 5; ++line) {
            WorkLines::store({.side = 1, .line = line, .account = 5110, .accountName = QStringLiteral("肥料費"),
                              .amount = Money(1000 * line), .description = QStringLiteral("肥料購入")});
            WorkLines::store({.side = 2, .line = line, .account = 1010, .accountName = QStringLiteral("現金"),
                              .amount = Money(1000 * line), .description = QStringLiteral("肥料購入")});
        }
    };
    const VoucherHeader header{.date = Year * 10000 + 1212, .entryName = QStringLiteral("肥料購入")};
    report("save", measure(repeats, typeTenLines, [&](int) { store.saveNew(Year, 1, header, QDateTime::currentDateTime()); }));

    // The floor: the same 11 rows, 11 history rows and the counter in one transaction of prepared
    // statements, on a connection opened as the data module opens its own.
    sqlite3* bare = nullptr;
    sqlite3_open(path.toUtf8().constData(), &bare);
    exec(bare, "PRAGMA locking_mode=NORMAL; PRAGMA journal_mode=DELETE");
    sqlite3_busy_timeout(bare, 5000);
    {
        RowWriter writer(bare);
        sqlite3_stmt* counter = prepare(bare, "UPDATE ACN1A SET AGTNO=? WHERE AGTYP=2 AND AGNEN=? AND AGTAN=?");
        report("bare", measure(repeats, [](int) {}, [&](int i) {
            const int number = 900000 + i;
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

    std::mt19937 random(7);
    std::vector<VoucherId> starts;
    for (int i = 0; i <= 1000; ++i)
        starts.push_back({Year, 1 + static_cast<int>(random() % Units), 1 + static_cast<int>(random() % (vouchers / Units))});
    report("next", measure(1000, [](int) {}, [&](int i) { store.neighbour(starts[static_cast<size_t>(i)], true); }));
    report("prev", measure(1000, [](int) {}, [&](int i) { store.neighbour(starts[static_cast<size_t>(i)], false); }));
    return 0;
}
