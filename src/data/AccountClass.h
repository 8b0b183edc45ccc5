#pragma once

#include "data/Money.h"

namespace zepu::data {

// The rules of the account classes (ABKBN, name kind 02): 1 assets, 2 liabilities, 3 capital,
// 4 revenue, 5 expenses, 6 closing adjustments. The books, the year-end and the statements share
// them; 0 stands for an account without its own row.
namespace AccountClass {

// The side the books and the statements keep a class on, as a sign: −1 for classes 2 to 4 (credit),
// +1 for any other (debit): classes 1 and 5, class 6, which adjusts the expenses, and 0, an account
// without its own row. Debits less credits times the sign is the movement on the class's own side,
// the side its stored balances (AEZAN) are kept on; the ledgers' running balance, the trial
// balance's closing balance and the trend all move by it.
int sign(int accountClass);

// The balance after a line of `amount` on `side` (1 debit, 2 credit).
Money moved(Money balance, int side, Money amount, int accountClass);

// The closing balance from the opening balance and the sums of debits and credits: opening − debits
// + credits for classes 2 to 4, opening + debits − credits for any other.
Money closing(Money opening, Money debits, Money credits, int accountClass);

// The balance-sheet classes 1 to 3: their balance is carried into the next year, and their ledger
// groups open with the balance brought forward.
bool isBalanceSheet(int accountClass);

// The statement code of an aggregation setting (AFSKC) a class calls for: 2 (balance sheet) for
// classes 1 to 3, 1 (profit and loss) for 4 to 6, 0 for any other class.
int statementCode(int accountClass);

// The class an account's amounts count as in the totals of the trial balance and the trend, so that
// the two totals agree on balanced books: its own class, but class 5 for class 6 (closing
// adjustments of the expenses) and for a household account while the statement prints household
// accounts, and class 1 for a household account it leaves out ("印刷しない"): what the household
// spent then counts as the owner's drawings, as on the blue return's balance sheet.
int totalClass(int accountClass, int account, bool householdPrinted);

// Where a class's amounts go in those totals: the balance-sheet total is class 1 less classes 2 and
// 3, the profit-and-loss total class 4 less class 5; any other class counts in neither.
enum class Total { None, BalanceSheet, ProfitAndLoss };
struct TotalShare {
    Total total = Total::None;
    int sign = 0; // +1 added, −1 subtracted
    bool operator==(const TotalShare&) const = default;
};
TotalShare totalShare(int accountClass);

// Household accounts 9100 to 9190 print only as the user chooses; 9099 and 9191 are ordinary.
bool isHouseholdAccount(int account);

// A household account of the expense class is the owner's drawings: the blue-return statements place
// it on the balance sheet's 事業主貸 only, never among the farm's expenses, assets or liabilities.
bool isDrawings(int account, int accountClass);

} // namespace AccountClass

} // namespace zepu::data
