#pragma once

#include "screens/MasterScreen.h"

namespace zepu::masters {

// The opening balances AKMZA by year, accounting unit, account and sub-account, with history rows in
// CKMZA.
screens::MasterDeclaration openingBalanceMaster();

// The screen AX5010FRM, waiting on the key in mode 2.
screens::MasterScreen* openOpeningBalanceScreen(QWidget* owner);

} // namespace zepu::masters
