#pragma once

#include "screens/MasterScreen.h"

namespace zepu::masters {

// The aggregation settings ASTSA by statement code, account and sub-account, with the cell of the
// blue-return statement each account is added into; history rows in CSTSA. Every setting is listed
// in the grid under the panels.
screens::MasterDeclaration aggregationSettingMaster();

// The screen AX6010FRM, waiting on the key in mode 2, with the button "一括作成" (btnCRT).
screens::MasterScreen* openAggregationSettingScreen(QWidget* owner);

} // namespace zepu::masters
