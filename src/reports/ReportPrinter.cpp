#include "reports/ReportPrinter.h"

#include "platform/AppError.h"
#include "platform/InstallPaths.h"
#include "platform/Shell.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace zepu::reports {

namespace {
constexpr int conversionTimeoutMs = 180000; // a first run builds the profile
constexpr int printTimeoutMs = 60000;

QString failure(const QString& what, int exitCode) {
    if (exitCode < 0) return QStringLiteral("%1（プログラムが起動しないか、時間内に終わりませんでした）").arg(what);
    return QStringLiteral("%1（終了コード %2）").arg(what).arg(exitCode);
}
} // namespace

QString convertToPdf(const QString& workbook, const QString& folder) {
    const QString profile = QUrl::fromLocalFile(folder + QStringLiteral("/profile")).toString();
    const QStringList arguments{QStringLiteral("-env:UserInstallation=") + profile,
                                QStringLiteral("--headless"),
                                QStringLiteral("--norestore"),
                                QStringLiteral("--convert-to"),
                                QStringLiteral("pdf"),
                                QStringLiteral("--outdir"),
                                folder,
                                workbook};
    const int code = platform::Shell::current().run(QStringLiteral("soffice"), arguments, conversionTimeoutMs);
    const QString what = QStringLiteral("帳票をPDFに変換できませんでした");
    if (code != 0) throw AppError(failure(what, code));
    // LibreOffice may end with 0 without writing anything.
    const QString pdf = folder + QLatin1Char('/') + QFileInfo(workbook).completeBaseName() + QStringLiteral(".pdf");
    const QFileInfo info(pdf);
    if (!info.exists() || info.size() == 0) throw AppError(what + QStringLiteral("（PDFが作られていません）"));
    return pdf;
}

void printPdf(const QString& pdf, const platform::Prompter::PrinterChoice& choice) {
    if (choice.toFile) {
        const QString target = platform::InstallPaths::map(choice.fileName);
        QFile in(pdf);
        QSaveFile out(target);
        const bool ok = in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly) &&
                        out.write(in.readAll()) == in.size() && out.commit();
        if (!ok) throw AppError(QStringLiteral("帳票をファイルに印刷できませんでした: %1").arg(target));
        return;
    }
    QStringList arguments;
    if (!choice.printer.isEmpty()) arguments << QStringLiteral("-d") << choice.printer;
    arguments << pdf;
    const int code = platform::Shell::current().run(QStringLiteral("lp"), arguments, printTimeoutMs);
    if (code != 0) throw AppError(failure(QStringLiteral("帳票を印刷できませんでした"), code));
}

} // namespace zepu::reports
