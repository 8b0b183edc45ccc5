#pragma once

#include "screens/CriteriaScreen.h"

namespace zepu::yearend {

// The year-end screen's ranges and their checks: a FROM without a TO passes.
screens::CriteriaFields yearEndCriteria();

// AU1010FRM: the creation year, the ranges and the deletion choice; its confirmation runs the
// carry-forward.
screens::CriteriaScreen* openYearEndScreen(QWidget* owner);

} // namespace zepu::yearend
