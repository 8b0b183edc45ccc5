#pragma once

#include "screens/CriteriaScreen.h"

namespace zepu::reportscreens {

// The criteria of the three statements: year, unit, account, sub-account and date ranges.
screens::CriteriaFields statementCriteria();

// The trial balance screen AP4010FRM ("残高試算表"), waiting in its criteria step.
screens::CriteriaScreen* openTrialBalanceScreen(QWidget* owner);
// The income and expenditure trend screen AP5010FRM ("収支推移表").
screens::CriteriaScreen* openIncomeTrendScreen(QWidget* owner);
// The blue-return statements screen AP6010FRM ("青色申告決算書").
screens::CriteriaScreen* openBlueReturnScreen(QWidget* owner);

} // namespace zepu::reportscreens
