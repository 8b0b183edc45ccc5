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

// Why a run would delete rows of the creation year and create none in their place: no accounting
// unit, or no account and sub-account, lies in the ranges.
enum class EmptyRun { None, NoUnit, NoAccount };

// What the run of `request` would leave empty; None when it creates a row or deletes none.
EmptyRun emptyRun(const CarryForwardRequest& request);
// The refusal of such a run, naming the year it leaves alone.
QString emptyRunRefusal(EmptyRun why, int year);

// Whether the run deletes rows it does not rebuild: "delete all" with a range given takes the whole
// year of every unit and brings back only the range.
bool replacesEveryUnit(const CarryForwardRequest& request);

// Shows the run's progress text; false when the user stopped the run.
using CarryForwardProgress = std::function<bool(const QString& text)>;

enum class CarryForwardOutcome { Done, Cancelled };

// srUPDMAIN: the year-end carry-forward in one transaction. History rows 30 of the rows it replaces,
// the delete, one row per unit and account in range, history rows 10 of the new rows. A failure
// throws AppError with its numbered messages; a failure or a cancel leaves every table as it was.
// A balance that does not fit the 8-digit column, or a run that would delete rows and create none,
// stops the run before anything is written.
CarryForwardOutcome carryForward(const CarryForwardRequest& request, const CarryForwardProgress& progress);

} // namespace zepu::yearend
