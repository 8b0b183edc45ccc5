#pragma once

#include "reports/ReportFrame.h"

#include <QString>
#include <functional>

namespace zepu::reports {

// The criteria of the three statements as their runs read them from the screen: every field's
// text as an integer, 0 when empty or no number; a range applies when its TO is not 0.
struct StatementCriteria {
    int year = 0;
    QString yearText;             // as typed: the saved sheets are named with it
    IntRange unit, account, sub, date;
    bool subAccountMode = false;  // rgbSUM 1 "補助科目"; 0 "科目"
    bool allRows = false;         // rgbSND1 1 "全て対象"; 0 "実績あり"
    bool householdNever = true;   // rgbSND2 1 "印刷しない"; 0 "実績ある時のみ"

    static StatementCriteria fromTexts(const std::function<QString(const QString&)>& text);
};

} // namespace zepu::reports
