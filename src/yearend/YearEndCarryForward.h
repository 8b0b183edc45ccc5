#pragma once

#include "data/CodeRange.h"

#include <QString>
#include <functional>

namespace zepu::yearend {

// What one carry-forward builds: the opening balances of `year` from those of the year before and
// that year's vouchers, for the units, accounts and sub-accounts in range.
struct CarryForwardRequest {
    int year = 0; // the creation year
    data::CodeRange units{};
    data::CodeRange accounts{};
    data::CodeRange subAccounts{};
    // rgbSND 0: every row of the creation year goes first, whatever the ranges; 1: only those in range.
    bool deleteAll = true;
};

// Why a run would create no row: no accounting unit, or no account and sub-account, lies in the
// ranges (or is there at all, when no range is given); or why it would carry nothing: the year
// before the creation year holds neither an opening balance nor a voucher line in the ranges, so
// its rows would all be 0 in place of those typed for the creation year.
struct EmptyRun {
    enum class Missing { Nothing, Unit, Account, PreviousYear };
    Missing missing = Missing::Nothing;
    bool ranged = false;  // the range of what is missing is given (for the previous year, any range)
    bool deletes = false; // the run would delete rows of the creation year
    explicit operator bool() const { return missing != Missing::Nothing; }
};

// What the run of `request` would leave without a new row or carry nothing into; empty when it
// carries something.
EmptyRun emptyRun(const CarryForwardRequest& request);
// The refusal of such a run: what is missing, and that nothing is updated or, when the run would
// delete rows, that the year's rows are left alone.
QString emptyRunRefusal(const EmptyRun& why, int year);

// Whether the run deletes rows it does not rebuild: "delete all" with a range given takes the whole
// year of every unit and brings back only the range.
bool replacesEveryUnit(const CarryForwardRequest& request);

// Shows the run's progress text; false when the user stopped the run.
using CarryForwardProgress = std::function<bool(const QString& text)>;

enum class CarryForwardOutcome { Done, Cancelled };

// srUPDMAIN: the year-end carry-forward in one transaction. History rows 30 of the rows it replaces,
// the delete, one row per unit and account in range, history rows 10 of the new rows. A failure
// throws AppError with its numbered messages; a failure or a cancel leaves every table as it was.
// A balance that does not fit the 8-digit column, or a run that emptyRun refuses, stops the run
// before anything is written.
CarryForwardOutcome carryForward(const CarryForwardRequest& request, const CarryForwardProgress& progress);

} // namespace zepu::yearend
