#pragma once

#include "data/Money.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace zepu::reports {

// The opening balances of a year's books, read once per run: the stored opening balance of every
// accounting unit, account and sub-account, plus, when the book starts at a date after the year's
// first day, the lines of the year before that date, so a balance printed is the one of its day.
class LedgerBalances {
public:
    // `firstDate` 0: the year from its start.
    static LedgerBalances load(int year, int firstDate);

    data::Money opening(int unit, int account, int subAccount, int accountClass) const;

private:
    static quint64 key(int unit, int account, int subAccount) {
        return (static_cast<quint64>(static_cast<quint32>(unit)) << 32) |
               static_cast<quint32>(account * 1000 + subAccount);
    }
    QHash<quint64, data::Money> stored_; // AEZAN
    QHash<quint64, data::Money> before_; // debits less credits before the first date
};

// The other side of every voucher of a year, read once per run in the order of the voucher key: how
// many lines it has and, for one line, its account, sub-account and their names as stored.
class CounterLines {
public:
    struct Side {
        int lines = 0;
        int account = 0;
        int subAccount = 0;
        QString name, subName;
    };
    static CounterLines load(int year);
    // The lines of `side` (1 debit, 2 credit) of the voucher; none for a voucher without them.
    Side of(int unit, qint64 voucher, int side) const;

private:
    static std::uint64_t key(int unit, qint64 voucher, int side) {
        return (static_cast<std::uint64_t>(static_cast<std::uint16_t>(unit)) << 48) |
               (static_cast<std::uint64_t>(voucher & 0xFFFFFFFFFFLL) << 8) | static_cast<std::uint8_t>(side);
    }
    struct Entry {
        std::uint64_t key;
        std::int32_t lines;
        std::int32_t account;
        std::int32_t subAccount;
        std::uint32_t name;    // in names_
        std::uint32_t subName; // in names_
    };
    std::vector<Entry> entries_; // by key
    QStringList names_;          // each stored name once: the books repeat the chart's few names
};

} // namespace zepu::reports
