#include "reports/ReportOutput.h"

#include "data/Settings.h"

#include <QDate>

namespace zepu::reports {

void ReportOutput::start(const QString& templateFile) {
    report_.setFileName(data::Settings::shared().templateFolder() + QLatin1Char('/') + templateFile);
    report_.startFile();
}

void ReportOutput::beginSheet(const QString& templateSheet) {
    report_.pageBegin(templateSheet);
    if (saving()) report_.setPrintTitle(0, 3);
}

void ReportOutput::endSheet(const QString& name) {
    if (saving()) report_.setPageName(name);
    report_.pageEnd();
}

RunOutcome ReportOutput::print() {
    status(QStringLiteral("印刷の出力先を指定して下さい"));
    if (!report_.setPrinter()) return RunOutcome::Cancelled;
    status(QStringLiteral("出力先へ印刷中です  "));
    report_.pageEnd();
    report_.doPrint();
    return RunOutcome::Done;
}

RunOutcome ReportOutput::save(const QString& title, int year, const QString& running) {
    status(running);
    report_.pageEnd();
    const bool saved = report_.saveWithDialog(proposedName(title, year),
                                              QStringLiteral("EXCELファイル(*.xlsx)|*.xlsx| すべてのファイル(*.*)|*.*"));
    return saved ? RunOutcome::Done : RunOutcome::Cancelled;
}

QString ReportOutput::proposedName(const QString& title, int year) {
    // Spelled out: the system's short date format must not decide the file name.
    return title + QStringLiteral("(%1)").arg(year) + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral(".xlsx");
}

} // namespace zepu::reports
