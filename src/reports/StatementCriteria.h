#pragma once

#include "data/CodeRange.h"

#include <QString>

namespace zepu::reports {

// The criteria of the three statements, typed: their screens read them from their fields once. A
// range applies when its TO is not 0.
struct StatementCriteria {
    int year = 0;
    QString yearText; // as typed: the saved sheets are named with it
    data::CodeRange unit{}, account{}, sub{}, date{};
    bool subAccountMode = false; // rgbSUM 1 "補助科目"; 0 "科目"
    bool allRows = false;        // rgbSND1 1 "全て対象"; 0 "実績あり"
    bool householdNever = true;  // rgbSND2 1 "印刷しない"; 0 "実績ある時のみ"
};

} // namespace zepu::reports
