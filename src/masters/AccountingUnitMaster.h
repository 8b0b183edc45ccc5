#pragma once

#include "screens/MasterScreen.h"

namespace zepu::masters {

// The accounting unit master AKTNA: code, name and classification code, with history rows in CKTNA.
screens::MasterDeclaration accountingUnitMaster();

// The screen AX1010FRM, waiting on the key field in mode 2.
screens::MasterScreen* openAccountingUnitScreen(QWidget* owner);

} // namespace zepu::masters
