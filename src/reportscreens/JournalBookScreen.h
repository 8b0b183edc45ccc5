#pragma once

#include "reports/CriteriaChecks.h"

class QWidget;

namespace zepu::reports {

class ReportCriteriaScreen;

// The journal book's criteria: year, unit, voucher number, date, description, debit and credit
// account and sub-account, amount and memo ranges.
CriteriaFields journalBookCriteria();

// The journal book screen AP1010FRM ("仕訳帳"), waiting in its criteria step.
ReportCriteriaScreen* openJournalBookScreen(QWidget* owner);

} // namespace zepu::reports
