#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace zepu::workbook {

// A name a workbook accepts for a sheet: at most 31 characters, none of []:*?/\ (each becomes
// "_"), no quote at either end; an empty name becomes the fallback.
QString validSheetName(const QString& wanted, const QString& fallback);

// The names given to the sheets of one workbook so far. A printed book makes thousands of sheets
// of one name, so a name is found in constant time and each name remembers its last suffix.
class SheetNameSet {
public:
    void insert(const QString& name) { taken_.insert(name.toCaseFolded()); }
    // The valid name itself when no sheet has it (letter case aside), else the name with the first
    // free suffix " (2)", " (3)", …, cut so that the whole stays within 31 characters; it is taken.
    QString add(const QString& valid);

private:
    QSet<QString> taken_;
    QHash<QString, int> nextSuffix_;
};

// The name `valid` would get beside the names of `taken`.
QString uniqueSheetName(const QString& valid, const QStringList& taken);

} // namespace zepu::workbook
