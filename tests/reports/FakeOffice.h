#pragma once

#include "support/ScriptedPrompter.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace zepu::test {

// Printer dialog answers: a printer chosen, or printing into a file.
platform::Prompter::PrinterChoice printer(const QString& name);
platform::Prompter::PrinterChoice printToFile(const QString& file);

// The text of each page of a PDF (pdftotext; `layout` keeps the columns in place).
QStringList pdfPages(const QString& pdf, bool layout = false);

// The words of each page of a PDF with their printed height in points (pdftotext -bbox), so a test
// sees a text that was shrunk to fit.
struct PdfWord {
    QString text;
    double height = 0;
};
QList<QList<PdfWord>> pdfWords(const QString& pdf);

// What the fake LibreOffice writes as the PDF of its n-th conversion.
QByteArray fakePdf(int conversion);

// Stands in for LibreOffice and lp: records the commands and the conversions' timeouts, keeps a
// copy of each workbook handed to LibreOffice and writes the PDF it would have written.
class FakeOffice : public RecordingShell {
public:
    int officeExit = 0;
    bool writesPdf = true;
    int lpExit = 0;
    QString keepFolder; // where the copies go, "1.xlsx", "2.xlsx", …
    QStringList kept;
    QList<int> officeTimeouts;

    int run(const QString& program, const QStringList& arguments, int timeoutMs) override;
};

} // namespace zepu::test
