#pragma once

#include "screens/MasterScreen.h"

namespace zepu::masters {

// The account master AKMKA: accounts and their sub-accounts (0 is the account itself) with name,
// search letters and class, history rows in CKMKA.
screens::MasterDeclaration accountMaster();

// The screen AX2010FRM, waiting on the account in mode 2.
screens::MasterScreen* openAccountScreen(QWidget* owner);

} // namespace zepu::masters
