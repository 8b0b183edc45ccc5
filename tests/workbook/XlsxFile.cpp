/*
 * Reads a saved .xlsx back for the tests. The constructor loads every package part into parts_
 * through readPackage, follows the package relationships to the workbook part and flattens the
 * shared strings into a list by index. Each accessor parses a part on first use through xml(),
 * which keeps the documents in docs_. Sheets are reached from the workbook's sheet element by its
 * relationship id and the workbook's rels part. Cells are found by scanning rows for their r
 * attribute, with shared-string and inline values turned into text.
 */
#include "XlsxFile.h"

#include "workbook/ZipPackage.h"

#include <QTest>

namespace zepu::test {

namespace {
QString text(const char* s) {
    return QString::fromUtf8(s);
}

// The rels part of a part lies in a _rels folder beside it: xl/workbook.xml gives
// xl/_rels/workbook.xml.rels, and a part at the root gives _rels/name.rels.
std::string relsOf(const std::string& part) {
    const auto slash = part.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : part.substr(0, slash + 1);
    return dir + "_rels/" + part.substr(dir.size()) + ".rels";
}

std::string dirOf(const std::string& part) {
    const auto slash = part.rfind('/');
    return slash == std::string::npos ? "" : part.substr(0, slash + 1);
}

std::string targetOf(const pugi::xml_document& rels, const std::string& id, const std::string& dir) {
    const std::string t =
        rels.document_element().find_child_by_attribute("Id", id.c_str()).attribute("Target").value();
    return t.starts_with('/') ? t.substr(1) : dir + t;
}
} // namespace

XlsxFile::XlsxFile(const QString& path) : parts_(workbook::readPackage(path)) {
    const auto& root = xml("_rels/.rels");
    workbookPart_ =
        root.document_element()
            .find_child_by_attribute(
                "Type", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument")
            .attribute("Target")
            .value();
    // Shared strings are read from the fixed path xl/sharedStrings.xml. Every t below an si
    // counts, the runs of rich text and any phonetic reading alike, so a reading left in the saved
    // file would show in the value.
    if (hasPart("xl/sharedStrings.xml")) {
        for (pugi::xml_node si : xml("xl/sharedStrings.xml").document_element().children("si")) {
            QString s;
            for (const pugi::xpath_node& t : si.select_nodes(".//t"))
                s += text(t.node().text().get());
            sharedStrings_ << s;
        }
    }
}

// A missing or unparsable part is warned about and cached as an empty document, so the warning
// comes once and later calls get a null document element, on which pugixml's lookups give null
// nodes and empty text. parse_ws_pcdata_single keeps a whitespace-only text when it is an
// element's lone child.
const pugi::xml_document& XlsxFile::xml(const std::string& part) const {
    auto& doc = docs_[part];
    if (!doc) {
        doc = std::make_unique<pugi::xml_document>();
        const auto it = parts_.find(part);
        if (it == parts_.end()) {
            qWarning("no part %s", part.c_str());
        } else if (!doc->load_buffer(it->second.data(), it->second.size(),
                                     pugi::parse_default | pugi::parse_ws_pcdata_single)) {
            qWarning("part %s is no XML", part.c_str());
        }
    }
    return *doc;
}

QStringList XlsxFile::sheetNames() const {
    QStringList names;
    for (pugi::xml_node s : xml(workbookPart_).document_element().child("sheets").children("sheet"))
        names << text(s.attribute("name").value());
    return names;
}

// The relationship id is taken from whichever attribute ends in :id, so r:id and any other prefix
// both work. An unknown sheet name gives a null node.
pugi::xml_node XlsxFile::sheet(const QString& name) const {
    const std::string n = name.toStdString();
    const pugi::xml_node s = xml(workbookPart_)
                                 .document_element()
                                 .child("sheets")
                                 .find_child_by_attribute("sheet", "name", n.c_str());
    if (!s) return {};
    std::string id;
    for (pugi::xml_attribute a = s.first_attribute(); a; a = a.next_attribute())
        if (std::string_view(a.name()).ends_with(":id")) id = a.value();
    return xml(targetOf(xml(relsOf(workbookPart_)), id, dirOf(workbookPart_))).document_element();
}

// A name without localSheetId is global and matches -1; the first definedName matching both the
// name and the sheet index wins.
QString XlsxFile::definedName(const QString& name, int localSheetId) const {
    for (pugi::xml_node d :
         xml(workbookPart_).document_element().child("definedNames").children("definedName")) {
        if (text(d.attribute("name").value()) != name) continue;
        const pugi::xml_attribute local = d.attribute("localSheetId");
        if ((local ? local.as_int() : -1) == localSheetId) return text(d.text().get());
    }
    return {};
}

// The row number is compared as the text of the r attribute.
pugi::xml_node XlsxFile::row(const QString& sheetName, int rowNumber) const {
    return sheet(sheetName)
        .child("sheetData")
        .find_child_by_attribute("row", "r", std::to_string(rowNumber).c_str());
}

namespace {
// t="inlineStr" reads the first t under is; t="s" takes the shared string at the index in v, empty
// when the index is out of range; any other type gives the v text as stored, for a number its
// digits.
QString valueOf(const pugi::xml_node& c, const QStringList& sharedStrings) {
    const QString type = QString::fromUtf8(c.attribute("t").value());
    if (type == QLatin1String("inlineStr")) return QString::fromUtf8(c.child("is").child("t").text().get());
    const QString v = QString::fromUtf8(c.child("v").text().get());
    return type == QLatin1String("s") ? sharedStrings.value(v.toInt()) : v;
}
} // namespace

// Rows are scanned in order and the first cell with the address ends the search; a cell that is
// not there comes back with exists false and empty fields. style is 0 when the cell has no s
// attribute.
XlsxFile::Cell XlsxFile::cell(const QString& sheetName, const QString& address) const {
    Cell out;
    const std::string a = address.toStdString();
    for (pugi::xml_node r : sheet(sheetName).child("sheetData").children("row")) {
        const pugi::xml_node c = r.find_child_by_attribute("c", "r", a.c_str());
        if (!c) continue;
        out.exists = true;
        out.type = text(c.attribute("t").value());
        out.style = c.attribute("s").as_int();
        out.formula = text(c.child("f").text().get());
        out.hasCachedValue = !c.child("v").empty();
        out.value = valueOf(c, sharedStrings_);
        break;
    }
    return out;
}

// A duplicate address keeps the value of the last cell read.
QHash<QString, QString> XlsxFile::values(const QString& sheetName) const {
    QHash<QString, QString> out;
    for (pugi::xml_node r : sheet(sheetName).child("sheetData").children("row"))
        for (pugi::xml_node c : r.children("c"))
            out.insert(text(c.attribute("r").value()), valueOf(c, sharedStrings_));
    return out;
}

QStringList XlsxFile::merges(const QString& sheetName) const {
    QStringList out;
    for (pugi::xml_node m : sheet(sheetName).child("mergeCells").children("mergeCell"))
        out << text(m.attribute("ref").value());
    return out;
}

// style indexes the xf elements of cellXfs counting from 0; an index past the end gives a null
// node.
pugi::xml_node XlsxFile::cellFormat(int style) const {
    int i = 0;
    for (pugi::xml_node xf : xml("xl/styles.xml").document_element().child("cellXfs").children("xf"))
        if (i++ == style) return xf;
    return {};
}

} // namespace zepu::test
