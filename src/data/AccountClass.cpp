/*
 * Implements the account-class rules as arithmetic on the class number. sign chooses a class's own
 * side, moved and closing apply that side to amounts, and the other functions map a class or an
 * account number to a statement code, a totals class or a totals share.
 */
#include "data/AccountClass.h"

#include "data/StatementPlaces.h"

namespace zepu::data::AccountClass {

int sign(int accountClass) {
    return accountClass >= 2 && accountClass <= 4 ? -1 : 1;
}

// Example: class 2 has sign −1, so a debit (side 1) compares true with false and takes the
// subtraction: 1000 less a 200 debit leaves 800 on the liability.
Money moved(Money balance, int side, Money amount, int accountClass) {
    return (side == 1) == (sign(accountClass) > 0) ? balance + amount : balance - amount;
}

// Debits go in as side 1, then credits as side 2. Example: class 1, opening 100, debits 30,
// credits 10 gives 120.
Money closing(Money opening, Money debits, Money credits, int accountClass) {
    return moved(moved(opening, 1, debits, accountClass), 2, credits, accountClass);
}

bool isBalanceSheet(int accountClass) {
    return accountClass >= 1 && accountClass <= 3;
}

int statementCode(int accountClass) {
    if (isBalanceSheet(accountClass)) return statementPlaces::balanceSheetCode;
    if (accountClass >= 4 && accountClass <= 6) return statementPlaces::profitAndLossCode;
    return 0;
}

int totalClass(int accountClass, int account, bool householdPrinted) {
    if (isHouseholdAccount(account)) return householdPrinted ? 5 : 1;
    return accountClass == 6 ? 5 : accountClass;
}

TotalShare totalShare(int accountClass) {
    switch (accountClass) {
    case 1:
        return {Total::BalanceSheet, 1};
    case 2:
    case 3:
        return {Total::BalanceSheet, -1};
    case 4:
        return {Total::ProfitAndLoss, 1};
    case 5:
        return {Total::ProfitAndLoss, -1};
    default:
        return {};
    }
}

// The strict > leaves 9099 out, and the <= takes 9190 in.
bool isHouseholdAccount(int account) {
    return account > 9099 && account <= 9190;
}

bool isDrawings(int account, int accountClass) {
    return accountClass == 5 && isHouseholdAccount(account);
}

} // namespace zepu::data::AccountClass
