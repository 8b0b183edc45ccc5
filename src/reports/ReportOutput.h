#pragma once

#include "platform/Prompter.h"
#include "workbook/XlsxReport.h"

#include <QString>
#include <functional>
#include <optional>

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
// cancelled run is ever printed or saved by a later one. The printer and save dialogs are asked
// here: the workbook layer below asks the user nothing.
class ReportOutput {
public:
    using Status = std::function<void(const QString&)>;
    ReportOutput(OutputChoice choice, Status status) : choice_(choice), status_(std::move(status)) {}

    bool saving() const { return choice_ == OutputChoice::Workbook; }
    workbook::XlsxReport& report() { return report_; }
    void status(const QString& text) const {
        if (status_) status_(text);
    }

    // FileName := the template folder + `templateFile`; Start._File. A template whose layout mark
    // is not the one the program fills (reports/TemplateLayouts.h) is refused here, before anything
    // is written: throws AppError naming the file and where the current one comes from.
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
    RunOutcome save(const QString& title, int year,
                    const QString& running = QStringLiteral("保存先へ保存中です  "));
    // Print end or save end, as the criteria chose.
    RunOutcome finish(const QString& title, int year) { return saving() ? save(title, year) : print(); }

    // The proposed file name: `title` + "(year)" + today as yyyymmdd + ".xlsx".
    static QString proposedName(const QString& title, int year);

    // Option.SetPrinter: the user chooses the printer; false when the choice was cancelled, and
    // then doPrint prints nothing.
    bool setPrinter();
    // Out.DoPrint: prints the output workbook on the chosen printer, or into the PDF file chosen
    // in the printer dialog; asks for the printer first when none was asked for. False when
    // nothing was printed because the choice was cancelled. A book of more than a few hundred
    // sheets is converted in parts: one print job still, but page numbers in headers and footers
    // count within each part, and printing into a file writes a numbered file for each part.
    bool doPrint();
    // The save dialog with the default name and filter the caller gives ("text|*.ext|…" or Qt's
    // form), then the workbook saved at the chosen path; false when the user cancels, and then
    // nothing is written. The path of a report template is refused, saying why, and an existing
    // file is replaced only when the user says so; either way the dialog comes again.
    bool saveWithDialog(const QString& defaultName, const QString& filter);

    // Turns a filter of the form "EXCELファイル(*.xlsx)|*.xlsx|…" into the dialog's form.
    static QString dialogFilter(const QString& filter);

private:
    OutputChoice choice_;
    Status status_;
    workbook::XlsxReport report_;
    std::optional<platform::Prompter::PrinterChoice> printer_; // of the workbook started last
};

} // namespace zepu::reports
