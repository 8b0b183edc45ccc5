/*
 * Provides test helpers: printer-dialog answers, the text and word heights of PDF pages read
 * through pdftotext, and a fake shell that records LibreOffice and lp commands. FakeOffice::run
 * numbers each conversion by the count of recorded timeouts. That number names the kept workbook
 * copy and goes into the fake PDF's content.
 */
#include "FakeOffice.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QXmlStreamReader>

namespace zepu::test {

platform::Prompter::PrinterChoice printer(const QString& name) {
    platform::Prompter::PrinterChoice c;
    c.accepted = true;
    c.printer = name;
    return c;
}

platform::Prompter::PrinterChoice printToFile(const QString& file) {
    platform::Prompter::PrinterChoice c;
    c.accepted = true;
    c.toFile = true;
    c.fileName = file;
    return c;
}

QStringList pdfPages(const QString& pdf, bool layout) {
    QStringList arguments{pdf, QStringLiteral("-")};
    if (layout) arguments.prepend(QStringLiteral("-layout"));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), arguments);
    p.waitForFinished(60000);
    // pdftotext ends each page with a form feed, and SkipEmptyParts drops the empty piece after
    // the last one.
    return QString::fromUtf8(p.readAllStandardOutput()).split(QChar('\f'), Qt::SkipEmptyParts);
}

QList<QList<PdfWord>> pdfWords(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    QList<QList<PdfWord>> pages;
    QXmlStreamReader xml(p.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("page")) pages.append(QList<PdfWord>());
        // Words seen before any page element are skipped, so pages.last() is never called on an
        // empty list.
        if (xml.name() != QLatin1String("word") || pages.isEmpty()) continue;
        const auto at = [&xml](const char* name) {
            return xml.attributes().value(QLatin1String(name)).toDouble();
        };
        const double height = at("yMax") - at("yMin");
        pages.last().append(PdfWord{xml.readElementText(), height});
    }
    return pages;
}

QByteArray fakePdf(int conversion) {
    return "%PDF-1.4 fake " + QByteArray::number(conversion) + '\n';
}

int FakeOffice::run(const QString& program, const QStringList& arguments, int timeoutMs) {
    RecordingShell::run(program, arguments, timeoutMs);
    if (program == QLatin1String("lp")) return lpExit;
    // Appending first makes the count the 1-based number of this conversion, so the second
    // conversion keeps "2.xlsx".
    officeTimeouts << timeoutMs;
    const QString workbook = arguments.last();
    const QString outdir = arguments.value(arguments.indexOf(QStringLiteral("--outdir")) + 1);
    if (!keepFolder.isEmpty()) {
        kept << keepFolder + QStringLiteral("/%1.xlsx").arg(officeTimeouts.size());
        QFile::copy(workbook, kept.last());
    }
    if (writesPdf) {
        // The PDF is named as LibreOffice would name it: "book.xlsx" in the workbook path becomes
        // "book.pdf" in the --outdir folder.
        QFile pdf(outdir + QLatin1Char('/') + QFileInfo(workbook).completeBaseName() +
                  QStringLiteral(".pdf"));
        if (pdf.open(QIODevice::WriteOnly)) pdf.write(fakePdf(static_cast<int>(officeTimeouts.size())));
    }
    return officeExit;
}

} // namespace zepu::test
