#pragma once

#include "platform/Prompter.h"

#include <QString>

namespace zepu::reports {

// Turns a saved workbook into a PDF with LibreOffice headless and returns the PDF's path in the
// folder. Each conversion runs with its own profile inside the folder: runs that share a profile
// fail without a word. The time it is given grows with the number of sheets.
QString convertToPdf(const QString& workbook, const QString& folder, int sheets);

// Hands the PDF to the print system (lp to the chosen printer), or copies it to the file chosen
// for printing into a file.
void printPdf(const QString& pdf, const platform::Prompter::PrinterChoice& choice);

} // namespace zepu::reports
