#pragma once

#include "reports/CriteriaChecks.h"

class QWidget;

namespace zepu::reports {

class ReportCriteriaScreen;

// The criteria of the three statements: year, unit, account, sub-account and date ranges.
CriteriaFields statementCriteria();

// The trial balance screen AP4010FRM ("残高試算表"), waiting in its criteria step.
ReportCriteriaScreen* openTrialBalanceScreen(QWidget* owner);
// The income and expenditure trend screen AP5010FRM ("収支推移表").
ReportCriteriaScreen* openIncomeTrendScreen(QWidget* owner);
// The blue-return statements screen AP6010FRM ("青色申告決算書").
ReportCriteriaScreen* openBlueReturnScreen(QWidget* owner);

} // namespace zepu::reports
