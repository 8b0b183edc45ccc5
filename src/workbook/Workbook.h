#pragma once

#include "workbook/SheetData.h"
#include "workbook/StringPool.h"
#include "workbook/ZipPackage.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace zepu::workbook {

class XmlOut;
class PackedPart;

struct DefinedName {
    std::string name;
    std::string formula;
    bool hidden = false;
};

// A sheet of the template workbook: its cells in the compact form, and the rest of its XML kept
// as text to be written around the cells of every copy.
struct TemplateSheet {
    QString name;
    std::string openTag; // the worksheet element with its namespaces
    std::string closeTag;
    std::string head;         // sheet properties, views, widths: what stands before the cells
    std::string headSelected; // the same with the view marked as the selected tab
    std::string beforeMerges; // what the schema puts between the cells and the merges
    std::string afterMerges;  // page setup, margins, header and footer, …
    struct ColumnStyle {
        int first = 0;
        int last = 0;
        std::uint32_t style = 0;
    };
    std::vector<ColumnStyle> columnStyles;
    SheetData data;
    std::vector<DefinedName> localNames;
};

// A sheet of the output: a copy of a template sheet, filled by the report.
struct OutputSheet {
    int templateIndex = 0;
    QString requestedName; // empty: the template sheet's name
    SheetData data;
    // Filled row by row, finished rows leaving memory: the cells keep their texts in their rows.
    bool rowsInOrder = false;
    // The rows that left memory (the gap of `data`), as sheet XML, with their merges.
    std::unique_ptr<DeflatedSpool> spool;
    std::uint64_t spooledTexts = 0;
    std::vector<std::pair<int, ColumnSpan>> spooledMerges;
};

struct PrintTitles {
    int firstRow = -1;
    int lastRow = -1;
    int firstColumn = -1;
    int lastColumn = -1;
};

// A template workbook and the sheets made from it. Texts and formulas are kept once each in pools;
// saving writes a new package in which formula cells carry no result, so every program recalculates
// them on opening.
class Workbook {
public:
    explicit Workbook(const QString& templatePath); // throws AppError

    int templateIndex(const QString& sheetName) const; // -1 when missing
    // A custom document property of the template (docProps/custom.xml) as text; empty when missing.
    // The output carries none of them.
    QString property(const std::string& name) const;
    OutputSheet& addSheet(int templateIndex);
    std::vector<OutputSheet>& sheets() { return sheets_; }
    const std::vector<OutputSheet>& sheets() const { return sheets_; }

    QString text(const OutputSheet& sheet, int column, int row) const;
    double number(const OutputSheet& sheet, int column, int row) const;
    void setText(OutputSheet& sheet, int column, int row, const QString& text);
    // A text of ASCII characters without line breaks (digits), as it is.
    void setAscii(OutputSheet& sheet, int column, int row, std::string_view text);
    void setNumber(OutputSheet& sheet, int column, int row, double value);
    void setInteger(OutputSheet& sheet, int column, int row, std::int64_t value);
    void clear(OutputSheet& sheet, int column, int row);
    // The row becomes the copy: height, formats, values, formulas (moved as a copy moves them) and
    // the merges within the row; merges over several rows that touched it are dropped, unless the
    // row is pasted where it was copied from.
    void pasteRow(OutputSheet& sheet, const Row& copy, int copiedFrom, int row);
    // Rows from `firstRow` up to `endRow` take no more writes nor reads: once enough of them have
    // gathered they are written out as sheet XML and compressed, and leave memory.
    void completeRows(OutputSheet& sheet, int firstRow, int endRow);
    // The texts the sheet's rows in memory keep of their own go into the pool, which keeps each
    // once: for a sheet that stays in memory to the save, as a printed page does.
    void poolRowTexts(OutputSheet& sheet);

    // Rows or columns below 0 mean none; with neither, the sheets keep the template's titles.
    void setPrintTitles(const PrintTitles& titles) {
        if (titles.firstRow >= 0 || titles.firstColumn >= 0)
            printTitles_ = titles;
        else
            printTitles_.reset();
    }
    // The final sheet names: names given by the report first, in sheet order, then the others.
    QStringList sheetNames() const;
    // Writes the package at the path (replacing it); throws AppError.
    void save(const QString& path) { save(path, 0, sheets_.size()); }
    // The same with the `count` sheets from `first` only, named as in the whole workbook: a long
    // print is converted part by part.
    void save(const QString& path, std::size_t first, std::size_t count);

private:
    std::uint32_t styleForNewCell(const OutputSheet& sheet, const Row& row, int column) const;
    SheetCell& cellToWrite(OutputSheet& sheet, int column, int row); // made with that style when missing
    std::uint32_t wrapStyle(std::uint32_t style);
    void loadWorkbook();
    void loadProperties();
    void loadStyles();
    void loadSheet(TemplateSheet& sheet, const std::string& xml);

    // Saving
    // The parts for the sheets `part` of sheets_, named `names`.
    std::string workbookXml(std::span<const OutputSheet> part, const QStringList& names) const;
    std::string workbookRels(std::size_t sheets) const;
    std::string contentTypes(std::size_t sheets) const;
    std::string rootRels() const;
    // `part` takes the rows written out, for a sheet that has them.
    void writeSheet(XmlOut& out, PackedPart* part, const OutputSheet& sheet, bool selected,
                    const std::vector<std::uint32_t>& stringIndex) const;
    // The row's own texts (RowText) are written in their cells, the pool's as shared strings: their
    // numbers by `stringIndex`, or, without it, the numbers the cells hold.
    void appendRow(std::string& b, const Row& row, int number,
                   const std::vector<std::uint32_t>* stringIndex) const;

    QString path_;
    std::map<std::string, std::string> parts_;
    std::string workbookPart_; // "xl/workbook.xml"
    std::string stylesPart_;   // "xl/styles.xml"
    std::vector<std::string> themeParts_;
    std::vector<TemplateSheet> templates_;
    std::vector<DefinedName> globalNames_;
    std::map<std::string, std::string> properties_;
    std::vector<OutputSheet> sheets_;

    StringPool strings_;
    StringPool formulas_;
    std::vector<std::uint32_t> templateStrings_;              // template's shared string -> pool id
    std::unordered_map<std::uint32_t, std::string> richText_; // pool id -> the template's runs
    pugi::xml_document styles_;
    pugi::xml_node cellXfs_;
    std::unordered_map<std::uint32_t, std::uint32_t> wrapStyles_;
    std::optional<PrintTitles> printTitles_;
    std::vector<std::pair<QString, std::string>> renamed_; // while saving: template sheet, its copy quoted
    // Shared strings of the rows written out so far, numbered in the order of first use: their
    // numbers are final once a row holding them left memory.
    std::vector<std::uint32_t> spooledIndex_; // pool id -> shared string number
    std::vector<std::uint32_t> spooledOrder_;
    std::unique_ptr<QTemporaryDir> spoolFolder_;
    // Texts lately given to each column, in UTF-8: a book repeats the same names, years and units
    // line after line. A text given again goes into the pool, where a cell keeps it in 4 bytes and
    // the workbook once; on a sheet filled row by row a text given once stays in its row and leaves
    // memory with it.
    struct RecentText {
        QString text;
        QByteArray utf8;
        bool breaks = false;
        std::uint32_t id = unpooled;
    };
    static constexpr std::uint32_t unpooled = 0xFFFFFFFFu;
    // Texts repeated within a voucher only (its number, its date) would fill the pool as the book
    // grows: past this many texts in the pool a sheet filled row by row keeps new ones in its rows.
    static constexpr std::uint32_t pooledWhileStreaming = 1u << 16;
    static constexpr std::size_t recentPerColumn = 64; // by the text's hash
    // Columns past the books' first 256 share the slots of those: a slot only spares work.
    static std::size_t recentSlot(int column, std::size_t hash) {
        return static_cast<std::size_t>(column & 255) * recentPerColumn + (hash & (recentPerColumn - 1));
    }
    std::vector<RecentText> recentTexts_; // column * recentPerColumn + slot
    struct RecentAscii {
        std::string text;
        std::uint32_t id = unpooled;
    };
    std::vector<RecentAscii> recentAscii_; // the same for texts given as ASCII
    int spools_ = 0;
};

// A sheet name as formulas write it: 'name' with quotes doubled.
std::string quotedSheet(const QString& name);
// The formula with the references to the template sheet pointing at the (quoted) copy instead.
std::string pointAt(std::string formula, const QString& templateSheet, const std::string& quotedCopy);

} // namespace zepu::workbook
