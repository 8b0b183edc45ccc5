#pragma once

#include "data/Money.h"

#include <QHash>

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

} // namespace zepu::reports
