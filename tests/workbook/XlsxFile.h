#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <string>

namespace zepu::test {

// Reads a saved .xlsx back the way a spreadsheet program finds its way through it: package
// relationships, workbook, shared strings, sheets.
class XlsxFile {
public:
    explicit XlsxFile(const QString& path);

    bool hasPart(const std::string& name) const { return parts_.count(name) != 0; }
    const pugi::xml_document& xml(const std::string& part) const;

    QStringList sheetNames() const;
    pugi::xml_node sheet(const QString& name) const; // the worksheet element
    // The text of a defined name, empty when there is none.
    QString definedName(const QString& name, int localSheetId) const;

    struct Cell {
        bool exists = false;
        QString type;  // the t attribute
        QString value; // shared strings resolved
        QString formula;
        bool hasCachedValue = false;
        int style = 0;
    };
    Cell cell(const QString& sheetName, const QString& address) const;
    // The values of every cell of a sheet by address ("A5"), read in one pass: for long sheets.
    QHash<QString, QString> values(const QString& sheetName) const;
    pugi::xml_node row(const QString& sheetName, int rowNumber) const; // 1-based, as in the file
    QStringList merges(const QString& sheetName) const;
    pugi::xml_node cellFormat(int style) const; // the xf of cellXfs

private:
    std::map<std::string, std::string> parts_;
    mutable std::map<std::string, std::unique_ptr<pugi::xml_document>> docs_;
    std::string workbookPart_;
    QStringList sharedStrings_;
};

} // namespace zepu::test
