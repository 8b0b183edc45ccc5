#pragma once

#include <QString>
#include <QStringList>

namespace zepu::reports {

// A name a workbook accepts for a sheet: at most 31 characters, none of []:*?/\ (each becomes
// "_"), no quote at either end; an empty name becomes the fallback.
QString validSheetName(const QString& wanted, const QString& fallback);

// The valid name itself when no sheet of `taken` has it (letter case aside), else the name with the
// first free suffix " (2)", " (3)", …, cut so that the whole stays within 31 characters.
QString uniqueSheetName(const QString& valid, const QStringList& taken);

} // namespace zepu::reports
