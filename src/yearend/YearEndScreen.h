#pragma once

#include "reports/CriteriaChecks.h"

class QWidget;

namespace zepu::reports {
class ReportCriteriaScreen;
}

namespace zepu::yearend {

// The year-end screen's ranges and their checks: a FROM without a TO passes.
reports::CriteriaFields yearEndCriteria();

// AU1010FRM: the creation year, the ranges and the deletion choice; its confirmation runs the
// carry-forward.
reports::ReportCriteriaScreen* openYearEndScreen(QWidget* owner);

} // namespace zepu::yearend
