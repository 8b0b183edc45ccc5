/*
 * Adapts the report engine's runs to criteria screens. reportRun wraps an engine run so that the
 * screen's status line and progress caption are lent as the engine's display, and the engine's
 * outcome is translated into the screen's. bookReport builds on it: at each confirmation it makes
 * a book from the screen and passes it to runReport with the output choice and the year field's
 * text.
 */
#include "reportscreens/BookReport.h"

namespace zepu::reportscreens {

namespace {
// Done and Nothing map to their namesakes; Cancelled, and any other value, become Cancelled.
screens::RunOutcome outcomeOf(reports::RunOutcome outcome) {
    switch (outcome) {
    case reports::RunOutcome::Done:
        return screens::RunOutcome::Done;
    case reports::RunOutcome::Nothing:
        return screens::RunOutcome::Nothing;
    case reports::RunOutcome::Cancelled:
        break;
    }
    return screens::RunOutcome::Cancelled;
}
} // namespace

screens::CriteriaRun reportRun(EngineRun run) {
    return [run = std::move(run)](const screens::CriteriaScreen& screen, const screens::RunDisplay& display) {
        return outcomeOf(run(screen, reports::RunDisplay{display.status, display.progressCaption}));
    };
}

screens::CriteriaRun
bookReport(std::function<std::unique_ptr<reports::ReportBook>(const screens::CriteriaScreen&)> makeBook) {
    return reportRun([makeBook = std::move(makeBook)](const screens::CriteriaScreen& screen,
                                                      const reports::RunDisplay& display) {
        // The book is made at each confirmation from the fields as they are then, and lives only
        // for that run.
        std::unique_ptr<reports::ReportBook> book = makeBook(screen);
        return reports::runReport(*book, outputChoice(screen), screen.text(screens::Criteria::yearField),
                                  display);
    });
}

reports::OutputChoice outputChoice(const screens::CriteriaScreen& screen) {
    // The chosen item's index is cast straight to OutputChoice, so the screens' rgbPRT items (0
    // 印刷, 1 EXCEL) must follow the enum's order.
    return static_cast<reports::OutputChoice>(screen.choice(QStringLiteral("rgbPRT")));
}

} // namespace zepu::reportscreens
