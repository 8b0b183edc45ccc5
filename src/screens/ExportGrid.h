#pragma once

#include "screens/GridDeclaration.h"

#include <QString>

namespace zepu::screens {

class GridSnapshot;

// The grid export: a new workbook with the column captions in bold in the first row and every row
// of the result below, in the query's order (not the order of a title-click sort). Integer columns
// ("S") and decimal columns ("N") are numbers, text columns text, values as stored; each column is
// as wide as its longest text.
namespace ExportGrid {

// Writes the workbook to `path`. Throws AppError.
void write(const QString& path, const GridColumns& columns, const GridSnapshot& rows);

// Writes a new workbook into the temporary folder and opens it with the desktop's spreadsheet
// program, which then asks the user whether and where to keep it. Returns the file written.
// A failure to write adds "[9061]" and passes on; when no program opens the written workbook, a
// warning names its path.
QString run(const QString& title, const GridColumns& columns, const GridSnapshot& rows);

} // namespace ExportGrid
} // namespace zepu::screens
