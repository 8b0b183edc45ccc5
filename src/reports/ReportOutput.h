#pragma once

#include "reports/XlsxReport.h"

#include <QString>
#include <functional>

namespace zepu::reports {

// The output choice of the criteria screens (rgbPRT).
enum class OutputChoice { Print = 0, Workbook = 1 };

// How a run ended.
enum class RunOutcome {
    Done,      // printed or saved
    Nothing,   // no row selected: nothing to print or save
    Cancelled, // the user stopped it, or cancelled the printer choice or the save dialog: nothing written
};

// The output of one run: a workbook filled from a template in the report control, then printed or
// saved through the save dialog. The control belongs to this run alone, so nothing of a failed or
// cancelled run is ever printed or saved by a later one.
class ReportOutput {
public:
    using Status = std::function<void(const QString&)>;
    ReportOutput(OutputChoice choice, Status status) : choice_(choice), status_(std::move(status)) {}

    bool saving() const { return choice_ == OutputChoice::Workbook; }
    XlsxReport& report() { return report_; }
    void status(const QString& text) const {
        if (status_) status_(text);
    }

    // FileName := the template folder + `templateFile`; Start._File.
    void start(const QString& templateFile);
    // Page._Begin from the template sheet; a saved workbook repeats the heading rows 1 to 4 on every
    // printed page of every sheet. // Page.Attr.PrintTitle
    void beginSheet(const QString& templateSheet);
    // The sheet is complete: named `name` in a saved workbook (made valid and unique there), ended.
    void endSheet(const QString& name);

    // The printer choice, then the workbook printed; Cancelled when the choice was cancelled.
    // // srPRTT99
    RunOutcome print();
    // The save dialog proposes `title` + "(year)" + yyyymmdd + ".xlsx"; Cancelled when the user
    // cancelled it. `running` is the message line's text meanwhile. // srPRTSAV
    RunOutcome save(const QString& title, int year, const QString& running = QStringLiteral("保存先へ保存中です  "));
    // Print end or save end, as the criteria chose.
    RunOutcome finish(const QString& title, int year) { return saving() ? save(title, year) : print(); }

    // The proposed file name: `title` + "(year)" + today as yyyymmdd + ".xlsx".
    static QString proposedName(const QString& title, int year);

private:
    OutputChoice choice_;
    Status status_;
    XlsxReport report_;
};

} // namespace zepu::reports
