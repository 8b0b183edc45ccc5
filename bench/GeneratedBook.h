/*
 * Builds a benchmark database with direct SQLite statements and times cases run on it. `generate`
 * replaces the database with the installed one and adds three units. It reads the accounts, then
 * in one transaction writes each voucher through `RowWriter` as a header row, random debit lines
 * and one balancing cash credit, followed by one counter row per unit. `measure` pairs an untimed
 * `setup` with a timed `work` call, and `report` prints the result beside the process's peak
 * memory.
 */
#pragma once

// The generated book the benchmarks of saving and of the year-end share: the installed schema and
// seed, three units and vouchers of the installed chart over one year, each row with its history
// row; and the measuring of a case as its first run and the median of its repeats.
#include "BenchSqlite.h"

#include <QElapsedTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <stdexcept>
#include <vector>

namespace zepu::bench {

// Bound as column 1 of every row and the base of each date: Year * 10000 + month * 100 + day.
constexpr int Year = 2024;
// Units are numbered 1 to Units, which is why `numbers` has Units + 1 slots and is indexed by the
// unit directly.
constexpr int Units = 3;

inline sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    // The caller owns the statement and must finalize it.
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    return s;
}

inline void step(sqlite3* db, sqlite3_stmt* s) {
    // Only for statements that return no rows: one that yields SQLITE_ROW throws. The reset lets
    // the statement be bound and stepped again.
    if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_reset(s);
}

// Writes one row of AKAIA and its history row with bound values: the shape of every row a save writes.
class RowWriter {
public:
    // Both statements are prepared once and reused for every row; the history statement has a 14th
    // placeholder, for a date, that the row statement lacks.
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
        // The amount is bound twice (9 and 11) and the date three times; SQLITE_TRANSIENT has
        // SQLite copy the texts, so temporaries may be passed.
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
            // The row statement has only 13 placeholders.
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
inline void generate(const QString& path, int vouchers) {
    sqlite3* db = createInstalledDatabase(path);
    exec(db, "INSERT INTO AKTNA VALUES (1,'A','本店',0); INSERT INTO AKTNA VALUES (2,'A','第二農場',0);"
             "INSERT INTO AKTNA VALUES (3,'A','加工所',0)");
    std::vector<Account> accounts;
    // The accounts with ABHKC zero, in code order, which the debit lines pick from.
    sqlite3_stmt* chart = prepare(db, "SELECT ABKMC,ABKNM FROM AKMKA WHERE ABHKC=0 ORDER BY ABKMC");
    while (sqlite3_step(chart) == SQLITE_ROW)
        accounts.push_back({sqlite3_column_int(chart, 0), reinterpret_cast<const char*>(sqlite3_column_text(chart, 1))});
    sqlite3_finalize(chart);

    // One transaction for all rows, so SQLite commits once instead of once per insert.
    exec(db, "BEGIN");
    {
        RowWriter writer(db);
        // A fixed seed gives the same book for the same voucher count.
        std::mt19937 random(20240401);
        const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        int numbers[Units + 1] = {};
        for (int v = 0; v < vouchers; ++v) {
            // Units cycle 1, 2, 3, and each unit numbers its vouchers consecutively from 1.
            const int unit = 1 + v % Units;
            const int number = ++numbers[unit];
            // The month follows the voucher's place in the run, e.g. v = 50,000 of 100,000 gives 1
            // + 6 = July; days stop at 28 so every month is valid.
            const int date = Year * 10000 + (1 + v * 12 / vouchers) * 100 + pick(1, 28);
            writer.write(unit, number, 0, 0, date, 0, {}, 0, "仕訳");
            // Each voucher gets 1 to 7 debit lines, since the loop runs while line < lines.
            const int lines = pick(2, 8);
            qint64 debit = 0;
            for (int line = 1; line < lines; ++line) {
                const Account& a = accounts[static_cast<size_t>(pick(0, static_cast<int>(accounts.size()) - 1))];
                const qint64 amount = pick(1, 20000) * 10;
                writer.write(unit, number, 1, line, date, a.code, a.name, amount, "肥料購入 ほか");
                debit += amount;
            }
            // The single credit line to 1010 carries the sum of the debits, so each voucher
            // balances.
            writer.write(unit, number, 2, 1, date, 1010, "現金", debit, "");
        }
        // Each unit's counter stores its last voucher number.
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
inline Result measure(int repeats, const std::function<void(int)>& setup, const std::function<void(int)>& work) {
    Result r;
    const double before = residentMegabytes();
    std::vector<double> times;
    // Runs repeats + 1 times: run 0 gives `first`, the others the median.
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
    // With 4 repeats the sorted index is 2, the upper middle; with none the median is the first
    // run.
    r.median = times.empty() ? r.first : times[times.size() / 2];
    r.rssAfter = residentMegabytes();
    // Can be negative if memory was returned during the runs.
    r.rssGrowth = r.rssAfter - before;
    return r;
}

inline void report(const char* name, const Result& r) {
    // The peak covers the whole process so far, not only this case.
    std::printf("%-6s first %8.3f ms   median %8.3f ms   rss %7.1f MB (+%.1f)   peak %7.1f MB\n", name, r.first,
                r.median, r.rssAfter, r.rssGrowth, peakMegabytes());
}

} // namespace zepu::bench
