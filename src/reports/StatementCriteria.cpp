/*
 * Builds the statement criteria from a callback that reads a field's text: the year as typed and
 * as a value, and each from/to range from its own pair of fields.
 */
#include "reports/StatementCriteria.h"

#include "reports/CriteriaChecks.h"

namespace zepu::reports {

StatementCriteria StatementCriteria::fromTexts(const std::function<QString(const QString&)>& text) {
    StatementCriteria c;
    c.yearText = text(Criteria::yearField);
    c.year = Criteria::valueOf(c.yearText);
    c.unit = IntRange::read(text, "fmiTANFRe", "fmiTANTOe");
    c.account = IntRange::read(text, "fmiKMCFRe", "fmiKMCTOe");
    c.sub = IntRange::read(text, "fmiHKCFRe", "fmiHKCTOe");
    c.date = IntRange::read(text, "fmiYMDFRe", "fmiYMDTOe");
    return c;
}

} // namespace zepu::reports
