#pragma once

#include "screens/MasterScreen.h"

namespace zepu::masters {

// The description dictionary ATKJA: stock line descriptions by accounting unit and code, each with
// its account class, history rows in CTKJA.
screens::MasterDeclaration descriptionMaster();

// The screen AX4010FRM, waiting on the unit in mode 2.
screens::MasterScreen* openDescriptionScreen(QWidget* owner);

} // namespace zepu::masters
