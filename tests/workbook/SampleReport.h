#pragma once

#include "workbook/XlsxReport.h"

#include <QString>

namespace zepu::test {

// The sample template written by the build (two template sheets: SAMPLESHT, SUMSHT).
QString sampleTemplate();

// Fills the sample as a book run and a statement do: two accounting units on copies of SAMPLESHT
// whose sheet names collide, the first with `detailRows` rows copied down from the detail row
// (row 4), the second with 5; then SUMSHT with amounts read back and added to, a cleared cell
// and a two-line text. Print titles (rows 0-3) are set once, after the first sheet is begun.
void fillSample(workbook::XlsxReport& report, int detailRows);

// A template as another spreadsheet program writes one: sheets "表紙" and "明細"; shared
// formulas, phonetic readings and rich text in the shared strings, an inline string, a merge over
// two rows (C2:C3), a print area, a drawing, printer settings, a calculation chain.
void writeForeignTemplate(const QString& path);

inline const QString sampleFirstSheet = QStringLiteral("(2024) 山田農園第一支所");
inline const QString sampleSecondSheet = QStringLiteral("(2024) 山田農園第一支所 (2)");
inline const QString sampleSumSheet = QStringLiteral("(集計表) ");

} // namespace zepu::test
