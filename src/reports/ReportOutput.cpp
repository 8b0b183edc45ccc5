#include "reports/ReportOutput.h"

#include "data/Settings.h"
#include "platform/AppError.h"
#include "platform/InstallPaths.h"
#include "platform/Prompter.h"
#include "reports/ReportPrinter.h"
#include "reports/TemplateFolder.h"
#include "reports/TemplateLayouts.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace zepu::reports {

using platform::Prompter;

namespace {

// A path as the file system resolves it (links, "..", a second way into a folder), also for a file
// not there yet, through its folder.
QString resolved(const QString& path) {
    const QFileInfo info(path);
    if (info.exists()) return info.canonicalFilePath();
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
}

// The workbooks the reports fill, in the template folder: a report saved over one of them would
// leave every later run of that report without its template.
bool isReportTemplate(const QString& path) {
    const QString target = resolved(path);
    const QString folder = data::Settings::shared().templateFolder() + QLatin1Char('/');
    return std::any_of(std::begin(templateLayouts), std::end(templateLayouts), [&](const TemplateLayout& t) {
        return resolved(folder + QLatin1String(t.name) + QStringLiteral(".xlsx")) == target;
    });
}

// What the user does about a template the run cannot take: scripts/run brings it up to date where it
// may change the folder; elsewhere the user copies the build's template there, into a folder that is
// missing once it is made.
QString templateRemedy(const QString& path, bool replaced) {
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    const QString built = builtTemplate(file.fileName());
    const QString refusal = templateFolderRefusal(folder);
    if (!refusal.isEmpty())
        return QStringLiteral("テンプレートのフォルダ %1 は%2ため、scripts/run ではテンプレートが最新のものに"
                              "なりません。%3")
            .arg(folder, refusal,
                 QFileInfo(folder).isDir()
                     ? QStringLiteral("最新のテンプレート %1 をこのフォルダにコピーして下さい。").arg(built)
                     : QStringLiteral(
                           "このフォルダを作成してから、最新のテンプレート %1 をそこにコピーして下さい。")
                           .arg(built));
    return QStringLiteral("プログラムを scripts/run で起動すると、テンプレートのフォルダ %1 のテンプレートが"
                          "最新のものになります%2。最新のテンプレートは %3 です。")
        .arg(folder,
             replaced ? QStringLiteral("（元のファイルは名前を変えて同じフォルダに残ります）") : QString(),
             built);
}

// A template of another build has other cells than the run fills: the run would write its amounts
// and names beside the form's lines. Nothing is written from it.
void checkLayout(const workbook::XlsxReport& report, const QString& templateFile) {
    const int layout = templateLayout(QFileInfo(templateFile).completeBaseName().toStdString());
    bool marked = false;
    const int mark = report.templateProperty(templateLayoutProperty).toInt(&marked);
    if (layout > 0 && marked && mark == layout) return;
    throw AppError(
        QStringLiteral("テンプレートファイル %1 は、このプログラムの帳票と形式が異なるため使用できません。\n"
                       "最新のテンプレートに置き換えて下さい。")
            .arg(report.fileName()) +
        templateRemedy(report.fileName(), true));
}

// A save refuses a template's path, saying why; the save dialog then comes again.
bool mayWrite(const QString& path) {
    if (!isReportTemplate(path)) return true;
    platform::Prompter::inform(QStringLiteral("名前を付けて保存"),
                               QStringLiteral("%1 は帳票のテンプレートのため、保存できません。\n"
                                              "別のファイル名または保存先を指定して下さい。")
                                   .arg(path),
                               platform::MessageIcon::Warning);
    return false;
}

} // namespace

void ReportOutput::start(const QString& templateFile) {
    report_.setFileName(data::Settings::shared().templateFolder() + QLatin1Char('/') + templateFile);
    if (!QFileInfo(report_.fileName()).isFile())
        throw AppError(QStringLiteral("テンプレートファイル %1 がありません。\n").arg(report_.fileName()) +
                       templateRemedy(report_.fileName(), false));
    report_.startFile();
    printer_.reset();
    checkLayout(report_, templateFile);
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
    if (!setPrinter()) return RunOutcome::Cancelled;
    status(QStringLiteral("出力先へ印刷中です  "));
    report_.pageEnd();
    doPrint();
    return RunOutcome::Done;
}

RunOutcome ReportOutput::save(const QString& title, int year, const QString& running) {
    status(running);
    report_.pageEnd();
    const bool saved = saveWithDialog(
        proposedName(title, year), QStringLiteral("EXCELファイル(*.xlsx)|*.xlsx| すべてのファイル(*.*)|*.*"));
    return saved ? RunOutcome::Done : RunOutcome::Cancelled;
}

QString ReportOutput::proposedName(const QString& title, int year) {
    // Spelled out: the system's short date format must not decide the file name.
    return title + QStringLiteral("(%1)").arg(year) +
           QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".xlsx");
}

bool ReportOutput::setPrinter() {
    printer_ = Prompter::current().choosePrinter();
    return printer_->accepted;
}

bool ReportOutput::doPrint() {
    report_.sheetCount(); // a run with no workbook fails before the printer is asked for
    if (!printer_) setPrinter();
    if (!printer_->accepted) return false;
    printWorkbook(report_, *printer_);
    return true;
}

bool ReportOutput::saveWithDialog(const QString& defaultName, const QString& filter) {
    report_.sheetCount(); // a run with no workbook fails before the dialog
    QString proposed = defaultName;
    for (;;) {
        const QString chosen =
            Prompter::saveFile({QStringLiteral("名前を付けて保存"), proposed, dialogFilter(filter)});
        if (chosen.isEmpty()) return false;
        const QString path = platform::InstallPaths::map(chosen);
        if (!mayWrite(path)) {
            proposed = chosen;
            continue;
        }
        // An existing workbook is replaced only when the user says so; No returns to the dialog.
        if (QFile::exists(path) &&
            !Prompter::confirm(
                QStringLiteral("名前を付けて保存の確認"),
                QStringLiteral("%1 は既に存在します。\n上書きしますか?").arg(QFileInfo(path).fileName()),
                platform::MessageIcon::Warning)) {
            proposed = chosen;
            continue;
        }
        report_.saveFile(chosen);
        return true;
    }
}

QString ReportOutput::dialogFilter(const QString& filter) {
    if (!filter.contains(QLatin1Char('|'))) return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& text = parts[i];
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << (text.contains(QLatin1Char('('))
                        ? text
                        : text + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace zepu::reports
