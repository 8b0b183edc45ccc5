#pragma once

#include "reports/ReportFrame.h"
#include "screens/CriteriaScreen.h"

#include <functional>
#include <memory>

namespace zepu::reportscreens {

// A run of the report engine as a criteria screen's confirmation takes it: the screen's message
// line and caption lent to the engine's display, the engine's outcome told back to the screen.
using EngineRun =
    std::function<reports::RunOutcome(const screens::CriteriaScreen&, const reports::RunDisplay&)>;
screens::CriteriaRun reportRun(EngineRun run);

// The run of a row book made from the criteria: the output frame walks its rows.
screens::CriteriaRun
bookReport(std::function<std::unique_ptr<reports::ReportBook>(const screens::CriteriaScreen&)> makeBook);

// What the screen's "出力選択" (rgbPRT) chose: print or workbook.
reports::OutputChoice outputChoice(const screens::CriteriaScreen& screen);

// The year and the unit, account, sub-account and date ranges of the ledgers' and the statements'
// criteria, from the fields their screens share.
template <class Criteria> void readBookRanges(const screens::CriteriaScreen& screen, Criteria& criteria) {
    criteria.year = screen.year();
    criteria.unit = screen.range("fmiTANFRe", "fmiTANTOe");
    criteria.account = screen.range("fmiKMCFRe", "fmiKMCTOe");
    criteria.sub = screen.range("fmiHKCFRe", "fmiHKCTOe");
    criteria.date = screen.range("fmiYMDFRe", "fmiYMDTOe");
}

} // namespace zepu::reportscreens
