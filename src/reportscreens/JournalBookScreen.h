#pragma once

#include "screens/CriteriaScreen.h"

namespace zepu::reportscreens {

// The journal book's criteria: year, unit, voucher number, date, description, debit and credit
// account and sub-account, amount and memo ranges.
screens::CriteriaFields journalBookCriteria();

// The journal book screen AP1010FRM ("仕訳帳"), waiting in its criteria step.
screens::CriteriaScreen* openJournalBookScreen(QWidget* owner);

} // namespace zepu::reportscreens
