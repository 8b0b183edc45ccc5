#pragma once

#include "screens/CriteriaScreen.h"

namespace zepu::reportscreens {

// The criteria of the cash book and the general ledger: year, unit, account, sub-account, date,
// description and memo ranges; with `cashAccount` the account range is fixed to 1010 "現金" with
// its sub-accounts 0 to 999.
screens::CriteriaFields ledgerCriteria(bool cashAccount);

// The cash book screen AP2010FRM ("現金出納帳"), waiting in its criteria step.
screens::CriteriaScreen* openCashBookScreen(QWidget* owner);
// The general ledger screen AP3010FRM ("総勘定元帳"), waiting in its criteria step.
screens::CriteriaScreen* openGeneralLedgerScreen(QWidget* owner);

} // namespace zepu::reportscreens
