#pragma once

#include "screens/MasterScreen.h"

namespace zepu::masters {

// The name table ANAMA: per name kind its codes with names of 1 to 20, 27 and 38 double-byte
// characters, five numbers of 1 to 5 digits and a free text; history rows in CNAMA. Kind 01 names
// the kinds themselves.
screens::MasterDeclaration nameMaster();

// The screen AX8010FRM, waiting on the kind in mode 2.
screens::MasterScreen* openNameScreen(QWidget* owner);

} // namespace zepu::masters
