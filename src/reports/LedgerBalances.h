#pragma once

#include "data/Money.h"

#include <QHash>

namespace zepu::reports {

// The class rule of the running balances: classes 1 and 5 grow on the debit side, 2 to 4 on the
// credit side; any other class (6, or 0 for a missing account row) never moves.
data::Money movedBalance(data::Money balance, int side, data::Money amount, int accountClass); // side 1 debit, 2 credit

// Whether the group of an account with this class prints an opening line (balance-sheet classes).
inline bool hasOpeningLine(int accountClass) { return accountClass >= 1 && accountClass <= 3; }

// Household accounts 9100 to 9190 print only as the user chooses; 9099 and 9191 are ordinary.
inline bool isHouseholdAccount(int account) { return account > 9099 && account <= 9190; }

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
