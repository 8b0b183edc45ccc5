#include "platform/AppError.h"
#include "reports/Statements.h"

namespace zepu::reports {

std::unique_ptr<ReportBook> makeTrialBalance(StatementCriteria) {
    throw AppError(QStringLiteral("残高試算表はまだ出力できません"));
}

std::unique_ptr<ReportBook> makeIncomeTrend(StatementCriteria) {
    throw AppError(QStringLiteral("収支推移表はまだ出力できません"));
}

} // namespace zepu::reports
