#pragma once

#include "platform/Prompter.h"
#include "workbook/XlsxReport.h"

#include <QString>
#include <QStringList>

namespace zepu::reports {

// Turns a saved workbook into a PDF with LibreOffice headless and returns the PDF's path in the
// folder. Each conversion runs with its own profile inside the folder: runs that share a profile
// fail without a word. The time it is given grows with the number of sheets.
QString convertToPdf(const QString& workbook, const QString& folder, int sheets);

// Hands the PDFs, in their order, to the print system as one job (lp to the chosen printer), or
// copies them to the file chosen for printing into a file: the first to that file, the others
// beside it as "name (2).pdf", "name (3).pdf", ….
void printPdfs(const QStringList& pdfs, const platform::Prompter::PrinterChoice& choice);

// Prints the output workbook on the chosen printer, or into the chosen file: converted part by part
// (a few hundred sheets each, in a work folder that goes with the print), then printed as one job.
void printWorkbook(workbook::XlsxReport& report, const platform::Prompter::PrinterChoice& choice);

} // namespace zepu::reports
