/*
 * Loads a year's balances and each voucher's counterpart lines into memory, so that ledger runs
 * can look them up without more queries. LedgerBalances keeps the stored balance of each unit,
 * account and sub-account. When a first date is given, it also keeps the net movement booked
 * before that date, and opening combines the two through AccountClass::moved. CounterLines keeps
 * one entry for each voucher side, with its line count and, for a single line, its account and
 * names, sorted so that of() finds an entry by binary search.
 */
#include "reports/LedgerBalances.h"

#include "data/AccountClass.h"
#include "data/DataModule.h"

#include <QSqlQuery>

#include <algorithm>

namespace zepu::reports {

using data::Money;

LedgerBalances LedgerBalances::load(int year, int firstDate) {
    LedgerBalances b;
    data::DataModule& dml = data::DataModule::instance();
    QSqlQuery stored =
        dml.execForward(QStringLiteral("SELECT AETAN,AEKMC,AEHKC,AEZAN FROM AKMZA WHERE AENEN=?"), {year});
    while (stored.next())
        b.stored_.insert(key(stored.value(0).toInt(), stored.value(1).toInt(), stored.value(2).toInt()),
                         Money(stored.value(3).toLongLong()));
    // A first date of 0 skips the movement query, so before_ stays empty.
    if (firstDate == 0) return b;
    // The sum stays exact or fails: SQLite's SUM of integers raises on overflow.
    QSqlQuery before = dml.execForward(
        QStringLiteral("SELECT AKTAN,AKKMC,AKHKC,SUM(CASE AKRKB WHEN 1 THEN AKKIN ELSE -AKKIN END) "
                       "FROM AKAIA WHERE AKNEN=? AND AKRKB<>0 AND AKYMD<? GROUP BY AKTAN,AKKMC,AKHKC"),
        {year, firstDate});
    while (before.next())
        b.before_.insert(key(before.value(0).toInt(), before.value(1).toInt(), before.value(2).toInt()),
                         Money(before.value(3).toLongLong()));
    return b;
}

Money LedgerBalances::opening(int unit, int account, int subAccount, int accountClass) const {
    const quint64 k = key(unit, account, subAccount);
    return data::AccountClass::moved(stored_.value(k), 1, before_.value(k), accountClass);
}

CounterLines CounterLines::load(int year) {
    CounterLines c;
    QHash<QString, std::uint32_t> known;
    // Each distinct name is stored once in names_, and entries keep only its index; repeated names
    // reuse the first id.
    const auto nameId = [&](const QString& name) {
        const auto it = known.constFind(name);
        if (it != known.constEnd()) return *it;
        const auto id = static_cast<std::uint32_t>(c.names_.size());
        c.names_ << name;
        known.insert(name, id);
        return id;
    };
    // The voucher key's index gives the groups in key order: no sort, and no search tree to build.
    QSqlQuery q = data::DataModule::instance().execForward(
        QStringLiteral(
            "SELECT AKTAN,AKTNO,AKRKB,COUNT(*),MIN(AKKMC),MIN(AKHKC),MIN(AKKMN),MIN(AKHKN) FROM AKAIA "
            "WHERE AKNEN=? AND AKRKB<>0 GROUP BY AKTAN,AKTNO,AKRKB"),
        {year});
    while (q.next()) {
        const int lines = q.value(3).toInt();
        // Account, sub-account and name ids stay 0 unless the side has exactly one line.
        Entry e{key(q.value(0).toInt(), q.value(1).toLongLong(), q.value(2).toInt()), lines, 0, 0, 0, 0};
        // Several lines print as "諸口": their names are not needed.
        if (lines == 1) {
            e.account = q.value(4).toInt();
            e.subAccount = q.value(5).toInt();
            e.name = nameId(q.value(6).toString());
            e.subName = nameId(q.value(7).toString());
        }
        c.entries_.push_back(e);
    }
    // Kept sorted by our key whatever order the collation gave.
    std::sort(c.entries_.begin(), c.entries_.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return c;
}

// Side is 1 or 2 as in AKRKB; a voucher side with no entry returns a default Side, and a side with
// several lines returns only its count.
CounterLines::Side CounterLines::of(int unit, qint64 voucher, int side) const {
    const std::uint64_t k = key(unit, voucher, side);
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), k,
                                     [](const Entry& e, std::uint64_t v) { return e.key < v; });
    if (it == entries_.end() || it->key != k) return {};
    Side s;
    s.lines = it->lines;
    if (it->lines == 1) {
        s.account = it->account;
        s.subAccount = it->subAccount;
        s.name = names_.at(it->name);
        s.subName = names_.at(it->subName);
    }
    return s;
}

} // namespace zepu::reports
