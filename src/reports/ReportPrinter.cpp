#include "reports/ReportPrinter.h"

#include "platform/AppError.h"
#include "platform/InstallPaths.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace zepu::reports {

namespace {
constexpr int conversionTimeoutMs = 180000; // a first run builds the profile
// A printed book is one sheet per page, and LibreOffice lays them out one after the other: a large
// farm's journal book runs to thousands of pages. Each page gets several times what it takes.
constexpr int conversionTimePerSheetMs = 500;
constexpr int printTimeoutMs = 60000;
// About a gigabyte for LibreOffice, and half a minute, per part of a printed book.
constexpr std::size_t sheetsPerConversion = 400;

QString failure(const QString& what, int exitCode) {
    if (exitCode < 0)
        return QStringLiteral("%1（プログラムが起動しないか、時間内に終わりませんでした）").arg(what);
    return QStringLiteral("%1（終了コード %2）").arg(what).arg(exitCode);
}
} // namespace

QString convertToPdf(const QString& workbook, const QString& folder, int sheets) {
    const QString profile = QUrl::fromLocalFile(folder + QStringLiteral("/profile")).toString();
    const QStringList arguments{QStringLiteral("-env:UserInstallation=") + profile,
                                QStringLiteral("--headless"),
                                QStringLiteral("--norestore"),
                                QStringLiteral("--convert-to"),
                                QStringLiteral("pdf"),
                                QStringLiteral("--outdir"),
                                folder,
                                workbook};
    const int timeout = static_cast<int>(
        std::min<qint64>(conversionTimeoutMs + qint64{conversionTimePerSheetMs} * std::max(sheets, 1),
                         std::numeric_limits<int>::max()));
    const int code = platform::Shell::current().run(QStringLiteral("soffice"), arguments, timeout);
    const QString what = QStringLiteral("帳票をPDFに変換できませんでした");
    if (code != 0) throw AppError(failure(what, code));
    // LibreOffice may end with 0 without writing anything.
    const QString pdf =
        folder + QLatin1Char('/') + QFileInfo(workbook).completeBaseName() + QStringLiteral(".pdf");
    const QFileInfo info(pdf);
    if (!info.exists() || info.size() == 0)
        throw AppError(what + QStringLiteral("（PDFが作られていません）"));
    return pdf;
}

void printPdfs(const QStringList& pdfs, const platform::Prompter::PrinterChoice& choice) {
    if (choice.toFile) {
        const QFileInfo chosen(platform::InstallPaths::map(choice.fileName));
        for (qsizetype i = 0; i < pdfs.size(); ++i) {
            const QString target =
                i == 0 ? chosen.filePath()
                       : chosen.dir().filePath(
                             QStringLiteral("%1 (%2)").arg(chosen.completeBaseName()).arg(i + 1) +
                             (chosen.suffix().isEmpty() ? QString() : QLatin1Char('.') + chosen.suffix()));
            QFile in(pdfs[i]);
            QSaveFile out(target);
            const bool ok = in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly) &&
                            out.write(in.readAll()) == in.size() && out.commit();
            if (!ok) throw AppError(QStringLiteral("帳票をファイルに印刷できませんでした: %1").arg(target));
        }
        return;
    }
    QStringList arguments;
    if (!choice.printer.isEmpty()) arguments << QStringLiteral("-d") << choice.printer;
    if (choice.copies > 1) arguments << QStringLiteral("-n") << QString::number(choice.copies);
    arguments << pdfs;
    const int code = platform::Shell::current().run(QStringLiteral("lp"), arguments, printTimeoutMs);
    if (code != 0) throw AppError(failure(QStringLiteral("帳票を印刷できませんでした"), code));
}

void printWorkbook(workbook::XlsxReport& report, const platform::Prompter::PrinterChoice& choice) {
    QTemporaryDir folder;
    if (!folder.isValid()) throw AppError(QStringLiteral("印刷用の作業フォルダを作れません"));
    // LibreOffice holds every sheet of a workbook in memory, some 2.5 MB each, and a printed book is
    // a sheet per page: a long one is converted part by part, each part in a folder of its own.
    QStringList pdfs;
    std::size_t first = 0;
    do {
        const std::size_t count = std::min(sheetsPerConversion, report.sheetCount() - first);
        const QString part = folder.filePath(QStringLiteral("part%1").arg(pdfs.size() + 1));
        if (!QDir().mkpath(part)) throw AppError(QStringLiteral("印刷用の作業フォルダを作れません"));
        const QString workbook = part + QStringLiteral("/report.xlsx");
        report.saveSheets(workbook, first, count);
        pdfs << convertToPdf(workbook, part, static_cast<int>(count));
        QFile::remove(workbook);
        first += count;
    } while (first < report.sheetCount());
    printPdfs(pdfs, choice);
}

} // namespace zepu::reports
