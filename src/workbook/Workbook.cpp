/*
 * Loads an .xlsx template into an in-memory model and lets reports fill copies of its sheets. The
 * constructor reads the package. loadWorkbook then follows relationships from the package root to
 * the workbook part and from there to its styles, shared strings and worksheets. loadSheet turns
 * each worksheet into cells, plus pre-rendered XML fragments for the elements kept around them.
 * addSheet copies a template's data into an output sheet, and the setters and getters work on that
 * sheet's cells. Texts go either into the shared pool or into the row's own bytes, and formulas go
 * into a separate pool.
 */
#include "workbook/Workbook.h"

#include "platform/AppError.h"
#include "workbook/CellAddress.h"
#include "workbook/XmlOut.h"
#include "workbook/XmlText.h"
#include "workbook/ZipPackage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zepu::workbook {

namespace {

// parse_ws_pcdata_single keeps a whitespace-only text node that has no siblings, so a <t> or <v>
// holding only spaces keeps them.
constexpr unsigned parseFlags = pugi::parse_default | pugi::parse_ws_pcdata_single;

// Used when the template has no readable styles part or none with cellXfs. It has one font, two
// fills, one border and a single cell format, so style index 0 always exists.
const char* minimalStyles =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"IPAゴシック\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

// Where an element stands in a worksheet, in the order the schema gives them. The cells (5) and
// the merges (14) are written by us; the others are kept as the template has them.
int worksheetRank(std::string_view name) {
    static const char* const order[] = {"sheetPr",
                                        "dimension",
                                        "sheetViews",
                                        "sheetFormatPr",
                                        "cols",
                                        "sheetData",
                                        "sheetCalcPr",
                                        "sheetProtection",
                                        "protectedRanges",
                                        "scenarios",
                                        "autoFilter",
                                        "sortState",
                                        "dataConsolidate",
                                        "customSheetViews",
                                        "mergeCells",
                                        "phoneticPr",
                                        "conditionalFormatting",
                                        "dataValidations",
                                        "hyperlinks",
                                        "printOptions",
                                        "pageMargins",
                                        "pageSetup",
                                        "headerFooter",
                                        "rowBreaks",
                                        "colBreaks",
                                        "customProperties",
                                        "cellWatches",
                                        "ignoredErrors",
                                        "smartTags",
                                        "drawing",
                                        "legacyDrawing",
                                        "legacyDrawingHF",
                                        "drawingHF",
                                        "picture",
                                        "oleObjects",
                                        "controls",
                                        "webPublishItems",
                                        "tableParts",
                                        "extLst"};
    // A linear search. The index is the schema position that loadSheet sorts elements by, and -1
    // marks an element this list does not know.
    for (int i = 0; i < static_cast<int>(std::size(order)); ++i)
        if (name == order[i]) return i;
    return -1;
}

// Elements that point at other parts of the template (drawings, tables, embedded objects) are not
// carried over: the copies of a sheet cannot share those parts.
bool needsOtherParts(std::string_view name) {
    return name == "dimension" || name == "drawing" || name == "legacyDrawing" || name == "legacyDrawingHF" ||
           name == "drawingHF" || name == "picture" || name == "oleObjects" || name == "controls" ||
           name == "tableParts" || name == "webPublishItems" || name == "AlternateContent";
}

pugi::xml_attribute relationshipId(const pugi::xml_node& node) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view n = a.name();
        // Matches any prefixed attribute ending in ":id", so r:id is found whatever prefix the
        // template binds to the relationships namespace.
        if (n.size() > 3 && n.substr(n.size() - 3) == ":id") return a;
    }
    return {};
}

std::string directoryOf(const std::string& part) {
    const auto slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relationship target made into a part name: relative to the source's folder, or absolute.
std::string resolveTarget(const std::string& sourceDir, std::string target) {
    // A leading slash means the target is already given from the package root. Example: folder
    // "xl/" and target "../customXml/item1.xml" give "xl/../customXml/item1.xml", where ".." drops
    // "xl" and leaves "customXml/item1.xml".
    std::string path = target.starts_with('/') ? target.substr(1) : sourceDir + target;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The <= lets an empty final piece be read once; the loop stops after the last piece, the one
    // with no slash after it.
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const std::string piece =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (piece == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    std::string out;
    for (const auto& p : parts)
        out += (out.empty() ? "" : "/") + p;
    return out;
}

struct Relationship {
    std::string type; // the last part of the type, "worksheet", "styles", …
    std::string target;
};

std::map<std::string, Relationship> readRelationships(const std::map<std::string, std::string>& parts,
                                                      const std::string& source) {
    std::map<std::string, Relationship> out;
    const std::string dir = directoryOf(source);
    // Example: source "xl/workbook.xml" reads "xl/_rels/workbook.xml.rels", and the empty source
    // reads the package's "_rels/.rels".
    const auto it = parts.find(dir + "_rels/" + source.substr(dir.size()) + ".rels");
    if (it == parts.end()) return out;
    pugi::xml_document doc;
    if (!doc.load_buffer(it->second.data(), it->second.size())) return out;
    for (pugi::xml_node r : doc.document_element().children()) {
        if (localName(r) != "Relationship") continue;
        // External targets are not parts of the package and are left out.
        if (std::strcmp(r.attribute("TargetMode").as_string(), "External") == 0) continue;
        std::string type = r.attribute("Type").as_string();
        // Keeps what follows the last slash of the type URI. With no slash, rfind gives npos, npos
        // + 1 wraps to 0, and the whole type is kept.
        type = type.substr(type.rfind('/') + 1);
        out[r.attribute("Id").as_string()] = {type, resolveTarget(dir, r.attribute("Target").as_string())};
    }
    return out;
}

// Text of an inline string or a shared string: its own <t> and the <t> of its runs, without the
// phonetic reading that Japanese workbooks add.
std::string plainText(const pugi::xml_node& si) {
    std::string out;
    for (pugi::xml_node n : si.children()) {
        const auto name = localName(n);
        if (name == "t") {
            out += n.text().get();
        } else if (name == "r") {
            for (pugi::xml_node t : n.children())
                if (localName(t) == "t") out += t.text().get();
        }
    }
    return unescapeWorkbookText(out);
}

bool hasRuns(const pugi::xml_node& si) {
    for (pugi::xml_node n : si.children())
        if (localName(n) == "r") return true;
    return false;
}

std::string openTagOf(const pugi::xml_node& root) {
    std::string tag = "<";
    tag += root.name();
    bool hasDefault = false;
    for (pugi::xml_attribute a = root.first_attribute(); a; a = a.next_attribute()) {
        // Notes whether the root already declares a default namespace. If it does, that
        // declaration is copied as it is and no second one is added.
        if (std::strcmp(a.name(), "xmlns") == 0) hasDefault = true;
        tag += ' ';
        tag += a.name();
        tag += "=\"";
        appendEscaped(tag, a.value());
        tag += '"';
    }
    // Our cells are written without a prefix.
    if (!hasDefault) tag += std::string(" xmlns=\"") + mainNamespace + "\"";
    tag += '>';
    return tag;
}

} // namespace

Workbook::Workbook(const QString& templatePath) : path_(templatePath) {
    parts_ = readPackage(templatePath);
    loadWorkbook();
    loadProperties();
    // The template's parts now live in the model.
    for (auto it = parts_.begin(); it != parts_.end();) {
        const bool keep = it->first == "docProps/core.xml" || it->first == workbookPart_ ||
                          std::find(themeParts_.begin(), themeParts_.end(), it->first) != themeParts_.end();
        it = keep ? std::next(it) : parts_.erase(it);
    }
}

void Workbook::loadWorkbook() {
    // The default part name when the root relationships name no officeDocument; a matching
    // relationship overrides it.
    workbookPart_ = "xl/workbook.xml";
    for (const auto& [id, rel] : readRelationships(parts_, ""))
        if (rel.type == "officeDocument") workbookPart_ = rel.target;
    const auto wb = parts_.find(workbookPart_);
    pugi::xml_document doc;
    // A package without a readable workbook part is no template at all.
    if (wb == parts_.end() || !doc.load_buffer(wb->second.data(), wb->second.size()))
        throw AppError(QStringLiteral("帳票のひな形がブックではありません: %1").arg(path_));

    const auto rels = readRelationships(parts_, workbookPart_);
    for (const auto& [id, rel] : rels) {
        if (rel.type == "styles") stylesPart_ = rel.target;
        if (rel.type == "theme") themeParts_.push_back(rel.target);
    }
    loadStyles();
    for (const auto& [id, rel] : rels) {
        if (rel.type != "sharedStrings") continue;
        const auto sst = parts_.find(rel.target);
        pugi::xml_document strings;
        if (sst == parts_.end() || !strings.load_buffer(sst->second.data(), sst->second.size(), parseFlags))
            continue;
        for (pugi::xml_node si : strings.document_element().children()) {
            if (localName(si) != "si") continue;
            // Each <si> gets a pool id for its plain text, and templateStrings_ keeps the ids in
            // file order, so a cell's "s" index maps straight to an id. Equal texts share one id.
            // A rich text also keeps the XML of its children in richText_ under that id.
            const std::uint32_t poolId = strings_.intern(plainText(si));
            templateStrings_.push_back(poolId);
            if (hasRuns(si)) {
                std::string runs;
                for (pugi::xml_node n : si.children())
                    runs += xmlText(n);
                richText_[poolId] = std::move(runs);
            }
        }
    }

    const pugi::xml_node root = doc.document_element();
    for (pugi::xml_node node : root.children()) {
        if (localName(node) == "sheets") {
            for (pugi::xml_node s : node.children()) {
                // A sheet entry whose relationship is missing, or is not a worksheet (a chart
                // sheet, say), is skipped, so templates_ holds only worksheets.
                const auto rel = rels.find(relationshipId(s).value());
                if (rel == rels.end() || rel->second.type != "worksheet") continue;
                const auto xml = parts_.find(rel->second.target);
                if (xml == parts_.end()) continue;
                TemplateSheet sheet;
                sheet.name = QString::fromUtf8(s.attribute("name").value());
                loadSheet(sheet, xml->second);
                templates_.push_back(std::move(sheet));
            }
        } else if (localName(node) == "definedNames") {
            for (pugi::xml_node n : node.children()) {
                DefinedName name{n.attribute("name").value(), n.text().get(),
                                 n.attribute("hidden").as_bool()};
                const pugi::xml_attribute local = n.attribute("localSheetId");
                if (local) {
                    // A name whose localSheetId reaches past templates_ is dropped.
                    const auto index = static_cast<std::size_t>(local.as_int());
                    if (index < templates_.size()) templates_[index].localNames.push_back(std::move(name));
                } else if (name.formula.find('!') == std::string::npos) {
                    // A name pointing into a sheet by its template name would point nowhere.
                    globalNames_.push_back(std::move(name));
                }
            }
        }
    }
    // A template must yield at least one worksheet.
    if (templates_.empty()) throw AppError(QStringLiteral("帳票のひな形にシートがありません: %1").arg(path_));
}

void Workbook::loadProperties() {
    for (const auto& [id, rel] : readRelationships(parts_, "")) {
        if (rel.type != "custom-properties") continue;
        const auto part = parts_.find(rel.target);
        pugi::xml_document doc;
        if (part == parts_.end() || !doc.load_buffer(part->second.data(), part->second.size())) continue;
        // Each property holds one typed value: <vt:i4>1</vt:i4>, <vt:lpwstr>text</vt:lpwstr>, …
        for (pugi::xml_node p : doc.document_element().children()) {
            if (localName(p) != "property") continue;
            // The first element child holds the value. Its text is stored whatever its type, so
            // "<vt:i4>1</vt:i4>" is kept as "1".
            const pugi::xml_node value =
                p.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
            properties_[p.attribute("name").as_string()] = value.text().get();
        }
    }
}

QString Workbook::property(const std::string& name) const {
    const auto it = properties_.find(name);
    // Gives an empty QString for a name that the template does not define.
    return it == properties_.end() ? QString() : QString::fromUtf8(it->second);
}

void Workbook::loadStyles() {
    const auto it = stylesPart_.empty() ? parts_.end() : parts_.find(stylesPart_);
    // No styles relationship, a missing part and a parse failure all fall back to the minimal
    // styles, saved under the usual part name.
    if (it == parts_.end() || !styles_.load_buffer(it->second.data(), it->second.size())) {
        stylesPart_ = "xl/styles.xml";
        styles_.load_string(minimalStyles);
    }
    cellXfs_ = {};
    for (pugi::xml_node n : styles_.document_element().children())
        if (localName(n) == "cellXfs") cellXfs_ = n;
    // A styles part without cellXfs would leave wrapStyle no list to add formats to, so the
    // minimal styles replace it.
    if (!cellXfs_) {
        styles_.load_string(minimalStyles);
        cellXfs_ = styles_.document_element().child("cellXfs");
    }
}

void Workbook::loadSheet(TemplateSheet& sheet, const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size(), parseFlags))
        throw AppError(QStringLiteral("帳票のひな形のシートが読めません: %1").arg(sheet.name));
    pugi::xml_node root = doc.document_element();
    // The root's opening tag is kept with all its attributes and namespace declarations, together
    // with the matching closing tag, to wrap the sheet when it is written.
    sheet.openTag = openTagOf(root);
    sheet.closeTag = std::string("</") + root.name() + ">";

    struct Shared {
        std::string formula;
        CellPosition at;
    };
    // Keyed by the si number of a shared formula, each entry records the master cell's formula
    // text and position. Later cells of the group have an empty <f>, and they get that text moved
    // by their distance from the master.
    std::unordered_map<int, Shared> sharedFormulas;
    pugi::xml_node views;
    std::vector<pugi::xml_node> head;
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = localName(child);
        const int rank = worksheetRank(name);
        // Elements listed in needsOtherParts, dimension among them, go into no fragment at all.
        if (needsOtherParts(name)) continue;
        if (name == "sheetData") {
            int rowIndex = -1;
            for (pugi::xml_node r : child.children()) {
                if (localName(r) != "row") continue;
                // A row without an r attribute follows the previous one, so the first unnumbered
                // row of a sheet is index 0. Rows outside the grid are ignored.
                rowIndex = r.attribute("r") ? r.attribute("r").as_int() - 1 : rowIndex + 1;
                if (rowIndex < 0 || rowIndex >= maxRows) continue;
                Row& row = sheet.data.rowAt(rowIndex);
                // Row style and height are taken only when the template marks them as custom;
                // otherwise they stay 0.
                if (r.attribute("s") && r.attribute("customFormat").as_bool()) {
                    row.style = r.attribute("s").as_uint();
                    row.flags |= Row::CustomFormat;
                }
                if (r.attribute("ht") && r.attribute("customHeight").as_bool()) {
                    row.height = r.attribute("ht").as_double();
                    row.flags |= Row::CustomHeight;
                }
                if (r.attribute("hidden").as_bool()) row.flags |= Row::Hidden;
                row.outlineLevel = static_cast<std::uint8_t>(r.attribute("outlineLevel").as_uint());
                int column = -1;
                for (pugi::xml_node c : r.children()) {
                    if (localName(c) != "c") continue;
                    const auto at = parseAddress(c.attribute("r").value());
                    // The same rule for cells: a missing or unreadable r takes the column after
                    // the previous cell, starting at column 0.
                    column = at ? at->column : column + 1;
                    if (column < 0 || column >= maxColumns) continue;
                    SheetCell& cell = row.at(column, c.attribute("s").as_uint());
                    const std::string_view type = c.attribute("t").value();
                    pugi::xml_node f, v, is;
                    for (pugi::xml_node n : c.children()) {
                        const auto n2 = localName(n);
                        if (n2 == "f") f = n;
                        if (n2 == "v") v = n;
                        if (n2 == "is") is = n;
                    }
                    std::string formula = f ? f.text().get() : "";
                    const std::string_view fType = f.attribute("t").value();
                    // Example: the master at C2 holds "A2+B2" with si 0, and a later cell of the
                    // group at C5 gets it moved by 3 rows and 0 columns, "A5+B5". A group member
                    // seen before its master keeps an empty formula and is read by its value
                    // instead.
                    if (f && fType == "shared") {
                        const int si = f.attribute("si").as_int();
                        if (!formula.empty()) {
                            sharedFormulas[si] = {formula, {column, rowIndex}};
                        } else if (auto m = sharedFormulas.find(si); m != sharedFormulas.end()) {
                            formula = shiftFormula(m->second.formula, rowIndex - m->second.at.row,
                                                   column - m->second.at.column);
                        }
                    }
                    // A dataTable formula is not kept as a formula; such a cell is read by its
                    // value type below.
                    if (!formula.empty() && fType != "dataTable") {
                        cell.kind = SheetCell::Kind::Formula;
                        cell.id = formulas_.intern(formula);
                    } else if (type == "s") {
                        const auto index = v.text().as_uint();
                        // A shared string index past the table leaves the cell Empty, keeping only
                        // its style.
                        if (v && index < templateStrings_.size()) {
                            cell.kind = SheetCell::Kind::Text;
                            cell.id = templateStrings_[index];
                        }
                    } else if (type == "inlineStr" || type == "str" || type == "d") {
                        const std::string text =
                            type == "inlineStr" ? plainText(is) : unescapeWorkbookText(v.text().get());
                        if (!text.empty()) {
                            cell.kind = SheetCell::Kind::Text;
                            cell.id = strings_.intern(text);
                        }
                    } else if (type == "b") {
                        cell.kind = SheetCell::Kind::Boolean;
                        cell.id = v.text().as_bool() ? 1 : 0;
                    } else if (type == "e") {
                        cell.kind = SheetCell::Kind::Error;
                        cell.id = strings_.intern(v.text().get());
                    } else if (v) {
                        cell.kind = SheetCell::Kind::Number;
                        cell.number = v.text().as_double();
                    }
                }
            }
            continue;
        }
        if (name == "mergeCells") {
            for (pugi::xml_node m : child.children()) {
                const std::string ref = m.attribute("ref").value();
                const auto colon = ref.find(':');
                const auto a = parseAddress(std::string_view(ref).substr(0, colon));
                const auto b =
                    colon == std::string::npos ? a : parseAddress(std::string_view(ref).substr(colon + 1));
                // A ref without a colon gives b = a and is skipped, like any merge of a single
                // cell.
                if (!a || !b || *a == *b) continue;
                // Merges inside one row are stored on that row, so pasteRow copies them with it;
                // merges over several rows go to areas.
                if (a->row == b->row) {
                    sheet.data.rowAt(a->row).merges.push_back(
                        {static_cast<std::uint16_t>(a->column), static_cast<std::uint16_t>(b->column)});
                } else {
                    sheet.data.areas.push_back({a->row, a->column, b->row, b->column});
                }
            }
            continue;
        }
        // Only cols entries that carry a style feed styleForNewCell. The element itself still
        // falls through and is kept in the head.
        if (name == "cols") {
            for (pugi::xml_node col : child.children()) {
                if (col.attribute("style"))
                    sheet.columnStyles.push_back({col.attribute("min").as_int() - 1,
                                                  col.attribute("max").as_int() - 1,
                                                  col.attribute("style").as_uint()});
            }
        }
        if (name == "pageSetup") {
            // The printer settings part of the template is not carried over.
            if (pugi::xml_attribute id = relationshipId(child)) child.remove_attribute(id);
        }
        if (name == "hyperlinks") {
            for (pugi::xml_node link = child.first_child(); link;) {
                pugi::xml_node next = link.next_sibling();
                if (relationshipId(link)) child.remove_child(link);
                link = next;
            }
            // A hyperlinks element left with no children is dropped rather than written empty.
            if (!child.first_child()) continue;
        }
        if (name == "sheetViews") views = child;
        // Ranks 0 to 4 (sheetPr to cols) go before sheetData, and ranks 6 to 13 go between
        // sheetData and mergeCells. Everything else comes after the merges, unknown elements (rank
        // -1) included.
        if (rank >= 0 && rank < 5) {
            head.push_back(child);
        } else if (rank > 5 && rank < 14) {
            sheet.beforeMerges += xmlText(child);
        } else {
            sheet.afterMerges += xmlText(child);
        }
    }
    // Only the first sheet of the output is the selected tab.
    pugi::xml_node firstView;
    // Clears tabSelected on every view and renders head with no view selected. It then marks the
    // first view and renders headSelected, so the two strings differ only in that mark.
    for (pugi::xml_node v : views.children()) {
        v.remove_attribute("tabSelected");
        if (!firstView) firstView = v;
    }
    for (const auto& n : head)
        sheet.head += xmlText(n);
    if (firstView) firstView.append_attribute("tabSelected") = "1";
    for (const auto& n : head)
        sheet.headSelected += xmlText(n);
}

int Workbook::templateIndex(const QString& sheetName) const {
    for (std::size_t i = 0; i < templates_.size(); ++i)
        if (templates_[i].name == sheetName) return static_cast<int>(i);
    return -1;
}

OutputSheet& Workbook::addSheet(int templateIndex) {
    OutputSheet sheet;
    sheet.templateIndex = templateIndex;
    // The output sheet starts as a copy of the template's rows, cells, merges and areas, and later
    // writes leave the template unchanged.
    sheet.data = templates_[static_cast<std::size_t>(templateIndex)].data;
    sheets_.push_back(std::move(sheet));
    return sheets_.back();
}

QString Workbook::text(const OutputSheet& sheet, int column, int row) const {
    const Row* r = sheet.data.row(row);
    const SheetCell* c = r ? r->find(column) : nullptr;
    if (!c) return {};
    switch (c->kind) {
    case SheetCell::Kind::Empty:
        return {};
    case SheetCell::Kind::Text:
    // Error cells keep their code in the string pool, so they read back like texts.
    case SheetCell::Kind::Error: {
        const auto s = strings_.at(c->id);
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    }
    case SheetCell::Kind::RowText: {
        const auto s = r->textOf(*c);
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    }
    case SheetCell::Kind::Formula: {
        const auto s = formulas_.at(c->id);
        // Formulas are pooled without the leading "=", which is added back here.
        return QLatin1Char('=') + QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    }
    case SheetCell::Kind::Boolean:
        return c->id ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case SheetCell::Kind::Number:
    case SheetCell::Kind::Integer: {
        std::string s;
        if (c->kind == SheetCell::Kind::Number)
            appendNumber(s, c->number);
        else
            appendInteger(s, c->integer);
        return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
    }
    }
    return {};
}

double Workbook::number(const OutputSheet& sheet, int column, int row) const {
    const Row* r = sheet.data.row(row);
    const SheetCell* c = r ? r->find(column) : nullptr;
    if (!c) return 0;
    if (c->kind == SheetCell::Kind::Number) return c->number;
    if (c->kind == SheetCell::Kind::Integer) return static_cast<double>(c->integer);
    // Booleans count as 1 or 0.
    if (c->kind == SheetCell::Kind::Boolean) return c->id;
    if (c->kind != SheetCell::Kind::Text && c->kind != SheetCell::Kind::RowText) return 0;
    // A text holding an amount as the books write it ("-1,234") counts as that amount. "inf" and
    // "nan" are words, not amounts: added to and written back they would spoil the workbook.
    QString t = text(sheet, column, row).trimmed();
    // Example: " -1,234 " is trimmed to "-1,234", loses its comma and reads as -1234. "abc" fails
    // to convert and counts as 0.
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0;
}

std::uint32_t Workbook::styleForNewCell(const OutputSheet& sheet, const Row& row, int column) const {
    // A row with its own format gives that format to every new cell. Otherwise the first template
    // column range covering the column gives the style, else style 0.
    if (row.flags & Row::CustomFormat) return row.style;
    for (const auto& cs : templates_[static_cast<std::size_t>(sheet.templateIndex)].columnStyles)
        if (column >= cs.first && column <= cs.last) return cs.style;
    return 0;
}

void Workbook::setText(OutputSheet& sheet, int column, int row, const QString& text) {
    if (text.isEmpty()) {
        clear(sheet, column, row);
        return;
    }
    // recentSlot picks a cache entry from the column and the text's hash. A text equal to the one
    // cached there is not converted to UTF-8 again, and it reuses its pool id once it has one.
    const std::size_t at = recentSlot(column, qHash(text));
    if (at >= recentTexts_.size())
        recentTexts_.resize(at / recentPerColumn * recentPerColumn + recentPerColumn);
    RecentText& recent = recentTexts_[at];
    const bool again = recent.text == text;
    if (!again) {
        recent.utf8 = text.toUtf8();
        recent.breaks = text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
        recent.text = text;
        recent.id = unpooled;
    }
    const std::string_view utf8(recent.utf8.constData(), static_cast<std::size_t>(recent.utf8.size()));
    Row& r = sheet.data.rowAt(row);
    SheetCell& c = r.at(column, styleForNewCell(sheet, r, column));
    // On a sheet not filled in row order, every text is pooled. When rows come in order, a text is
    // pooled only if it repeats the cached text and is already pooled, or if the pool still holds
    // fewer than pooledWhileStreaming texts. A text that is not pooled goes into the row's own
    // bytes and leaves memory with the row.
    if (!sheet.rowsInOrder || (again && (recent.id != unpooled || strings_.size() < pooledWhileStreaming))) {
        if (recent.id == unpooled) recent.id = strings_.intern(utf8);
        c.kind = SheetCell::Kind::Text;
        c.id = recent.id;
    } else {
        r.setText(c, utf8);
    }
    // A text with a line break gets its format's wrapping twin from wrapStyle.
    if (recent.breaks) c.style = wrapStyle(c.style);
}

void Workbook::setAscii(OutputSheet& sheet, int column, int row, std::string_view text) {
    if (text.empty()) {
        clear(sheet, column, row);
        return;
    }
    const std::size_t at = recentSlot(column, std::hash<std::string_view>{}(text));
    if (at >= recentAscii_.size())
        recentAscii_.resize(at / recentPerColumn * recentPerColumn + recentPerColumn);
    RecentAscii& recent = recentAscii_[at];
    const bool again = recent.text == text;
    if (!again) {
        recent.text = text;
        recent.id = unpooled;
    }
    Row& r = sheet.data.rowAt(row);
    SheetCell& c = r.at(column, styleForNewCell(sheet, r, column));
    // The same choice as in setText, made on the bytes as given and with no check for line breaks.
    if (!sheet.rowsInOrder || (again && (recent.id != unpooled || strings_.size() < pooledWhileStreaming))) {
        if (recent.id == unpooled) recent.id = strings_.intern(text);
        c.kind = SheetCell::Kind::Text;
        c.id = recent.id;
    } else {
        r.setText(c, text);
    }
}

void Workbook::poolRowTexts(OutputSheet& sheet) {
    // Visits only the rows still in memory. Each RowText cell is moved into the pool, and the
    // row's byte store is then replaced with an empty string.
    sheet.data.forEachRow([&](int, Row& r) {
        if (r.texts.empty()) return;
        for (SheetCell& c : r.cells) {
            if (c.kind != SheetCell::Kind::RowText) continue;
            c.id = strings_.intern(r.textOf(c));
            c.kind = SheetCell::Kind::Text;
        }
        r.texts = std::string();
    });
}

SheetCell& Workbook::cellToWrite(OutputSheet& sheet, int column, int row) {
    Row& r = sheet.data.rowAt(row);
    return r.at(column, styleForNewCell(sheet, r, column));
}

void Workbook::setNumber(OutputSheet& sheet, int column, int row, double value) {
    SheetCell& c = cellToWrite(sheet, column, row);
    c.kind = SheetCell::Kind::Number;
    c.number = value;
}

void Workbook::setInteger(OutputSheet& sheet, int column, int row, std::int64_t value) {
    SheetCell& c = cellToWrite(sheet, column, row);
    c.kind = SheetCell::Kind::Integer;
    c.integer = value;
}

void Workbook::clear(OutputSheet& sheet, int column, int row) {
    const Row* r = sheet.data.row(row);
    if (!r) return;
    // The cell is marked Empty but stays in the row with its style; a missing row or cell is not
    // created.
    if (SheetCell* c = const_cast<Row*>(r)->find(column)) {
        c->kind = SheetCell::Kind::Empty;
        c->number = 0;
    }
}

void Workbook::pasteRow(OutputSheet& sheet, const Row& copy, int copiedFrom, int row) {
    Row& dst = sheet.data.rowAt(row);
    // Pasting a row onto the very same Row object changes nothing.
    if (&dst == &copy) return;
    dst.cells = copy.cells;
    dst.merges = copy.merges;
    dst.texts = copy.texts;
    dst.height = copy.height;
    dst.style = copy.style;
    dst.flags = copy.flags;
    dst.outlineLevel = copy.outlineLevel;
    // A row pasted onto itself is as it was, merges and all.
    if (row == copiedFrom) return;
    for (SheetCell& c : dst.cells) {
        // Formulas move by the row distance only; their columns stay.
        if (c.kind == SheetCell::Kind::Formula)
            c.id = formulas_.intern(shiftFormula(formulas_.at(c.id), row - copiedFrom, 0));
    }
    // Any multi-row merge that covers the target row is dropped; the row's own merges come with
    // the copy.
    std::erase_if(sheet.data.areas, [row](const Area& a) { return a.firstRow <= row && row <= a.lastRow; });
}

std::uint32_t Workbook::wrapStyle(std::uint32_t style) {
    // Each style's wrapping twin is made once and cached. A style that already wraps, or whose
    // index is unknown, maps to itself.
    if (const auto it = wrapStyles_.find(style); it != wrapStyles_.end()) return it->second;
    std::vector<pugi::xml_node> xfs;
    for (pugi::xml_node xf : cellXfs_.children())
        if (localName(xf) == "xf") xfs.push_back(xf);
    std::uint32_t result = style;
    // A style index outside cellXfs is returned unchanged.
    if (style < xfs.size()) {
        const pugi::xml_node xf = xfs[style];
        const pugi::xml_node align = xf.child("alignment");
        if (!align || !align.attribute("wrapText").as_bool()) {
            pugi::xml_node clone = cellXfs_.append_copy(xf);
            pugi::xml_node a = clone.child("alignment");
            if (!a) a = clone.prepend_child("alignment");
            if (!a.attribute("wrapText")) a.append_attribute("wrapText");
            a.attribute("wrapText") = "1";
            if (!clone.attribute("applyAlignment")) clone.append_attribute("applyAlignment");
            clone.attribute("applyAlignment") = "1";
            // The clone was appended last, so its index is the old number of xf children, and
            // count is set to match.
            result = static_cast<std::uint32_t>(xfs.size());
            if (!cellXfs_.attribute("count")) cellXfs_.append_attribute("count");
            cellXfs_.attribute("count") = static_cast<unsigned>(xfs.size() + 1);
        }
    }
    wrapStyles_[style] = result;
    return result;
}

} // namespace zepu::workbook
