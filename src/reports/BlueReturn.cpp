#include "platform/AppError.h"
#include "reports/Statements.h"

namespace zepu::reports {

RunOutcome runBlueReturn(const StatementCriteria&, const BlueReturnChoice&, OutputChoice, const RunDisplay&) {
    throw AppError(QStringLiteral("青色申告決算書はまだ出力できません"));
}

} // namespace zepu::reports
