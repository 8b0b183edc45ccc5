#pragma once

#include "data/CodeRange.h"

namespace zepu::reports {

// The ranges a report hands to the rebuild of the report range work table. A range applies when its
// TO is not 0, inclusive at both ends; the sub-account range only together with the account range.
// AZ1010CM
struct ReportRangeRequest {
    int year = 0;              // iNEN
    data::CodeRange unit{};    // iTANFR, iTANTO
    data::CodeRange account{}; // iKMCFR, iKMCTO
    data::CodeRange sub{};     // iHKCFR, iHKCTO
};

// Rebuilds WAZ1010A: one row for every accounting unit in the unit range with every account and
// sub-account row in the account ranges, for the year. The cash book, the ledger and the statements
// select their rows from it. Throws AppError with "[101]…" (after "[201]…" when the table could not
// be emptied). // srAZ1010MAIN
void rebuildReportRange(const ReportRangeRequest& request);

// The indexes the ledgers' and the statements' statements walk. A database made before one of them
// gets it on its first such run (a second or so on a large book, once); the account index it
// replaces goes. That writes the file: a run does it before its read begins. Throws AppError with
// "[201]…".
void ensureReportIndexes();

} // namespace zepu::reports
