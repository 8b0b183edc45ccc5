// Writing the package of a filled workbook.
#include "platform/AppError.h"
#include "workbook/CellAddress.h"
#include "workbook/SheetNames.h"
#include "workbook/Workbook.h"
#include "workbook/XmlOut.h"
#include "workbook/XmlText.h"
#include "workbook/ZipPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <thread>

namespace zepu::workbook {

namespace {

// Marks a pool id that has no shared string number yet; the index vectors are padded with it
// whenever they grow.
constexpr std::uint32_t unused = 0xFFFFFFFFu;
// The relationship type prefix, to which workbookRels appends the kind of part, such as
// "worksheet" or "styles".
constexpr const char* officeRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

} // namespace

// Wraps a sheet name in single quotes for use in a formula, doubling each apostrophe inside it:
// O'Neil becomes 'O''Neil'. The loop runs over UTF-8 bytes, and no byte of a multibyte character
// equals the apostrophe, so only real apostrophes are doubled.
std::string quotedSheet(const QString& name) {
    std::string out = "'";
    for (char c : name.toStdString()) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

// The formula pointing at the copy instead of the template sheet.
std::string pointAt(std::string formula, const QString& templateName, const std::string& quotedCopy) {
    // Both spellings of a reference to the template are looked for. With template Data and copy
    // 'Data (2)', the formula =Data!A1+'Data'!B2 becomes ='Data (2)'!A1+'Data (2)'!B2. The bare
    // "Data!" at position 1 follows '=', and the quoted form matches at the second reference.
    const std::string quoted = quotedSheet(templateName) + "!";
    const std::string bare = templateName.toStdString() + "!";
    std::string out;
    for (std::size_t i = 0; i < formula.size();) {
        // A string literal is copied through its closing quote, so a sheet name inside text is
        // never rewritten. A doubled quote inside a literal simply starts a new literal on the
        // next pass. An unterminated literal is copied to the end.
        if (formula[i] == '"') { // a text: copied as it is
            const std::size_t close = formula.find('"', i + 1);
            const std::size_t end = close == std::string::npos ? formula.size() : close + 1;
            out.append(formula, i, end - i);
            i = end;
        } else if (formula.compare(i, quoted.size(), quoted) == 0) {
            out += quotedCopy + "!";
            i += quoted.size();
        } else if (formula.compare(i, bare.size(), bare) == 0 &&
                   (i == 0 || std::strchr("=(,+-*/&:;! <>^%{", formula[i - 1]) != nullptr)) {
            // Reached only at the start of the formula or after one of the listed operator
            // characters. So with template Data, the reference MyData!A1 is left alone, because
            // 'y' precedes the match.
            out += quotedCopy + "!";
            i += bare.size();
        } else {
            // Any other byte is copied one at a time.
            out += formula[i++];
        }
    }
    return out;
}

namespace {

// Gives a relationship target relative to xl/ for parts inside that folder, and an absolute one
// otherwise. For example, xl/theme/theme1.xml gives theme/theme1.xml, while docProps/x.xml gives
// /docProps/x.xml. workbookRels uses it because that relationship part lives under xl/.
std::string partTarget(const std::string& part) {
    return part.starts_with("xl/") ? part.substr(3) : "/" + part;
}

// The deleter closes the FILE when a File is dropped on an exception path; finish releases it
// first so that the result of fclose can be checked.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

AppError saveError(const QString& target) {
    return AppError(QStringLiteral("帳票を保存できません: %1").arg(target));
}

// Opens a part file for binary writing, converting the name with Qt's local file name encoding. A
// failure is reported against the workbook path the user asked for, not against the temporary
// part.
File create(const QString& part, const QString& target) {
    File f(std::fopen(QFile::encodeName(part).constData(), "wb"));
    if (!f) throw saveError(target);
    return f;
}

// The buffer is flushed before the file is closed. If the flush fails, fclose is skipped and the
// File, still owning the handle, closes it as the exception unwinds. Otherwise release hands the
// handle to fclose so it is not closed twice.
void finish(XmlOut& out, File& file, const QString& target) {
    const bool ok = out.flush();
    if (!ok || std::fclose(file.release()) != 0) throw saveError(target);
}

// Sheets of at least this many bytes are compressed on their writer's thread.
constexpr qint64 separatelyPacked = 4 * 1024 * 1024;

// Text with whitespace at either end needs xml:space="preserve" to keep that whitespace through a
// reader; empty text never does.
bool needsPreserve(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    return !s.empty() && (blank(s.front()) || blank(s.back()));
}

} // namespace

// Names are given in two passes. Sheets with a requested name claim theirs first, then the sheets
// named after their template. So a name asked for outright is not pushed aside by a template's
// name already taken in the set. The result stays aligned by index with sheets_.
QStringList Workbook::sheetNames() const {
    QStringList names;
    SheetNameSet taken;
    // Pre-filled so that each pass can assign by index, whatever order the passes visit the sheets
    // in.
    for (std::size_t i = 0; i < sheets_.size(); ++i)
        names << QString();
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < sheets_.size(); ++i) {
            const OutputSheet& s = sheets_[i];
            const bool given = !s.requestedName.isEmpty();
            // Pass 0 handles only the sheets with a requested name, and pass 1 only those without
            // one.
            if (given != (pass == 0)) continue;
            const QString templateName = templates_[static_cast<std::size_t>(s.templateIndex)].name;
            names[static_cast<qsizetype>(i)] =
                taken.add(validSheetName(given ? s.requestedName : templateName, templateName));
        }
    }
    return names;
}

namespace {

// The shared string number of a text of the pool, given on its first use.
std::uint32_t numberOf(std::uint32_t poolId, std::vector<std::uint32_t>& index,
                       std::vector<std::uint32_t>& order) {
    // Grows the index on demand. If pool id 7 is first seen when three strings are numbered,
    // index[7] becomes 3 and order gains 7. Later calls for 7 return 3 without adding anything.
    if (poolId >= index.size()) index.resize(poolId + 1, unused);
    if (index[poolId] == unused) {
        index[poolId] = static_cast<std::uint32_t>(order.size());
        order.push_back(poolId);
    }
    return index[poolId];
}

// Rows written out gather until there are this many, so a short sheet never leaves memory.
constexpr int rowsPerSpool = 4096;
// Used below as the reserve for one run's XML, plus headroom for the row that passes it.
constexpr std::size_t spoolRun = 1 << 20;    // bytes of sheet XML compressed as one run, about
constexpr std::size_t spoolRunCells = 25000; // cells of a run

// A formula naming a sheet is written when the sheet names are known, at the save.
bool namesSheet(const Row& row, const StringPool& formulas) {
    // A formula with '!' may name a sheet whose final name, and so its renaming, is known only in
    // save. Rows holding such a formula therefore stay in memory.
    for (const SheetCell& c : row.cells)
        if (c.kind == SheetCell::Kind::Formula && formulas.at(c.id).find('!') != std::string_view::npos)
            return true;
    return false;
}

} // namespace

// Moves finished rows out of memory into the sheet's compressed spool. Spooling starts at the end
// of the existing gap, or at firstRow, and stops at endRow, clamped to the row count. Fewer than
// 4096 rows do nothing; for example, firstRow 0 and endRow 3000 returns at once. The temporary
// folder is created once per workbook, and each sheet gets its own numbered spool file in it.
void Workbook::completeRows(OutputSheet& sheet, int firstRow, int endRow) {
    sheet.rowsInOrder = true;
    SheetData& d = sheet.data;
    const int from = d.hasGap() ? d.gapEnd() : firstRow;
    endRow = std::min(endRow, d.rowCount());
    if (endRow - from < rowsPerSpool) return;
    if (!sheet.spool) {
        if (!spoolFolder_) {
            spoolFolder_ = std::make_unique<QTemporaryDir>();
            // The failed folder is dropped so that a later call can try again; the error names the
            // system temporary path.
            if (!spoolFolder_->isValid()) {
                spoolFolder_.reset();
                throw saveError(QDir::tempPath());
            }
        }
        sheet.spool =
            std::make_unique<DeflatedSpool>(spoolFolder_->filePath(QStringLiteral("rows%1").arg(++spools_)));
    }
    // The spooled range must be contiguous from the gap, so it ends at the first row whose
    // formulas name a sheet. That row and all rows after it stay in memory.
    int to = from;
    while (to < endRow) {
        const Row* r = d.row(to);
        if (r && namesSheet(*r, formulas_)) break;
        ++to;
    }
    // The rows move to the threads that write them as XML and compress it; only the numbering of
    // their shared strings, which must follow their order, is done here. A row with a formula or
    // an error value reads the pools, which this thread still fills: it is written here.
    std::vector<std::pair<int, Row>> batch;
    std::size_t batchCells = 0;
    // Hands the gathered rows to the spool as one task. The rows already carry shared string
    // numbers, so appendRow is given no index. batch is reset after the move so that it is empty
    // and usable again.
    const auto hand = [&] {
        if (batch.empty()) return;
        sheet.spool->add([this, rows = std::move(batch)] {
            std::string xml;
            xml.reserve(spoolRun + 65536);
            for (const auto& [number, row] : rows)
                appendRow(xml, row, number, nullptr);
            return xml;
        });
        batch = {};
        batchCells = 0;
    };
    // takeRows removes the rows from the sheet. Their merges are kept with their row numbers,
    // because writeSheet still has to list them.
    for (auto& [number, row] : d.takeRows(from, to)) {
        for (const ColumnSpan& m : row.merges)
            sheet.spooledMerges.emplace_back(number, m);
        const bool readsPools = std::any_of(row.cells.begin(), row.cells.end(), [](const SheetCell& c) {
            return c.kind == SheetCell::Kind::Formula || c.kind == SheetCell::Kind::Error;
        });
        for (SheetCell& c : row.cells) {
            if (c.kind != SheetCell::Kind::Text) continue;
            // Every text cell is numbered here, in row order, so the numbers follow the order of
            // first use. Only rows that leave the thread have their ids replaced; rows written
            // here keep pool ids, and appendRow translates them through spooledIndex_.
            const std::uint32_t shared = numberOf(c.id, spooledIndex_, spooledOrder_);
            if (!readsPools) c.id = shared; // the moved row carries its shared string numbers
            // Counts text references for the count attribute of the shared strings part.
            ++sheet.spooledTexts;
        }
        if (readsPools) {
            // The pending batch goes first so that the spool receives rows in their order.
            hand();
            std::string xml;
            appendRow(xml, row, number, &spooledIndex_);
            sheet.spool->add([xml = std::move(xml)] { return xml; });
            continue;
        }
        batchCells += row.cells.size();
        batch.emplace_back(number, std::move(row));
        // Runs are cut by cell count, so each task compresses roughly spoolRun bytes of XML.
        if (batchCells >= spoolRunCells) hand();
    }
    hand();
}

// Writes sheets first to first+count-1 as a whole package to path. count is clipped to what
// exists: with 5 sheets, first 3 and count 10 give 2 sheets. An empty selection throws.
void Workbook::save(const QString& path, std::size_t first, std::size_t count) {
    if (count == 0 || first >= sheets_.size())
        throw AppError(QStringLiteral("帳票に出力するシートがありません"));
    count = std::min(count, sheets_.size() - first);
    const std::span<const OutputSheet> part(sheets_.data() + first, count);
    // Names are worked out over all sheets, so a sheet keeps the same name whichever part is
    // saved.
    const QStringList names = sheetNames();
    const QStringList partNames = names.mid(static_cast<qsizetype>(first), static_cast<qsizetype>(count));

    // Formulas that name another template sheet follow it to its copy when it was copied once.
    renamed_.clear();
    // A template copied exactly once gets an entry that sends references to it onto its copy's
    // quoted name, and only when that name differs. A template copied twice gets none, since a
    // reference could not choose between the copies. Copies are counted over all sheets, not only
    // those saved.
    for (std::size_t t = 0; t < templates_.size(); ++t) {
        qsizetype copy = -1;
        int copies = 0;
        for (std::size_t i = 0; i < sheets_.size(); ++i) {
            if (sheets_[i].templateIndex != static_cast<int>(t)) continue;
            ++copies;
            copy = static_cast<qsizetype>(i);
        }
        if (copies == 1 && names[copy] != templates_[t].name)
            renamed_.emplace_back(templates_[t].name, quotedSheet(names[copy]));
    }

    // Shared strings: only those the sheets use, numbered in the order of first use; the rows
    // already written out keep the numbers they were given.
    std::vector<std::uint32_t> index = spooledIndex_;
    std::vector<std::uint32_t> order = spooledOrder_;
    // Sized to the whole pool, so that writeSheet can look up any text id directly.
    index.resize(strings_.size(), unused);
    std::uint64_t references = 0;
    for (OutputSheet& s : std::span<OutputSheet>(sheets_.data() + first, count)) {
        references += s.spooledTexts;
        poolRowTexts(s);
        s.data.forEachRow([&](int, const Row& r) {
            for (const SheetCell& c : r.cells) {
                if (c.kind != SheetCell::Kind::Text) continue;
                numberOf(c.id, index, order);
                ++references;
            }
        });
    }

    // The parts are produced into files beside the target, then packed; the finished package
    // replaces the target in one rename, so that a failure leaves any earlier file as it was.
    const QFileInfo target(path);
    // The work folder sits beside the target so the final rename stays on one file system.
    // QTemporaryDir deletes it and any leftovers when save returns or throws.
    QTemporaryDir workDir(target.absolutePath() + QStringLiteral("/.zepu-save-XXXXXX"));
    if (!workDir.isValid()) throw saveError(path);
    const QString packedBook = workDir.filePath(QStringLiteral("book.xlsx"));
    {
        // The block ends the ZipWriter before the rename of its output.
        ZipWriter zip(packedBook);
        zip.addText("[Content_Types].xml", contentTypes(count));
        zip.addText("_rels/.rels", rootRels());
        // core.xml is included only when the template had it; contentTypes and rootRels test the
        // same condition, so the three parts agree.
        if (const auto core = parts_.find("docProps/core.xml"); core != parts_.end())
            zip.addText(core->first, core->second);
        zip.addText("xl/workbook.xml", workbookXml(part, partNames));
        zip.addText("xl/_rels/workbook.xml.rels", workbookRels(count));
        zip.addText("xl/styles.xml", documentText(styles_));
        for (const auto& theme : themeParts_)
            if (const auto t = parts_.find(theme); t != parts_.end()) zip.addText(t->first, t->second);

        const QString sstPath = workDir.filePath(QStringLiteral("sharedStrings.xml"));
        {
            File file = create(sstPath, path);
            XmlOut out(file.get());
            // count is the number of text cells in the saved sheets and uniqueCount is the number
            // of distinct strings. Both go in the opening tag, which is why the numbering above
            // finishes before any sheet is written.
            out << xmlDeclaration << "<sst xmlns=\"" << mainNamespace << "\" count=\"";
            out.number(static_cast<long long>(references)) << "\" uniqueCount=\"";
            out.number(static_cast<long long>(order.size())) << "\">";
            for (const std::uint32_t id : order) {
                // A rich text entry is written as the stored inner XML of its si element.
                if (const auto rich = richText_.find(id); rich != richText_.end()) {
                    out << "<si>" << rich->second << "</si>";
                    continue;
                }
                const auto text = strings_.at(id);
                out << (needsPreserve(text) ? "<si><t xml:space=\"preserve\">" : "<si><t>");
                out.text(text) << "</t></si>";
            }
            out << "</sst>";
            finish(out, file, path);
        }
        zip.addFile("xl/sharedStrings.xml", sstPath);

        // The sheets are written, and the large ones compressed, on threads side by side: a book of a
        // year is mostly its few large sheets, whose compression would otherwise run one after another.
        // A sheet with rows written out is compressed around them; the small ones are left to the
        // package.
        std::vector<QString> sheetFiles(count);
        // Each thread writes only the entries of the sheets it took.
        std::vector<char> packed(count, 0); // not vector<bool>: the threads write neighbouring entries
        std::vector<std::exception_ptr> failures(count);
        {
            // Each thread takes the next index with one atomic increment, so every sheet is
            // written exactly once, whichever thread gets it.
            std::atomic<std::size_t> next{0};
            const auto work = [&] {
                for (std::size_t i = next++; i < count; i = next++) {
                    try {
                        // A spooled sheet is compressed as it is written, because writeSheet
                        // splices the spool's compressed bytes straight into this part.
                        if (part[i].spool) {
                            sheetFiles[i] = workDir.filePath(QStringLiteral("sheet%1.zip").arg(i + 1));
                            PackedPart whole(sheetFiles[i], "sheet.xml");
                            XmlOut out([&whole](std::string_view xml) { return whole.write(xml); });
                            // The first sheet of the part is written as selected, matching
                            // activeTab 0 in workbookXml.
                            writeSheet(out, &whole, part[i], i == 0, index);
                            if (!out.flush()) throw saveError(path);
                            whole.finish();
                            packed[i] = 1;
                            continue;
                        }
                        sheetFiles[i] = workDir.filePath(QStringLiteral("sheet%1.xml").arg(i + 1));
                        File file = create(sheetFiles[i], path);
                        XmlOut out(file.get());
                        writeSheet(out, nullptr, part[i], i == 0, index);
                        finish(out, file, path);
                        // Sheets under 4 MiB stay raw and are compressed by the ZipWriter; larger
                        // ones are compressed here, on this worker's thread, and the raw file is
                        // removed.
                        if (QFileInfo(sheetFiles[i]).size() < separatelyPacked) continue;
                        const QString package = workDir.filePath(QStringLiteral("sheet%1.zip").arg(i + 1));
                        ZipWriter::packOne(package, "sheet.xml", sheetFiles[i]);
                        QFile::remove(sheetFiles[i]);
                        sheetFiles[i] = package;
                        packed[i] = 1;
                    } catch (...) {
                        // An exception must not leave a thread, or the program ends. It is kept
                        // per sheet, and after the join the first one in sheet order is rethrown.
                        failures[i] = std::current_exception();
                    }
                }
            };
            const std::size_t lanes =
                std::min<std::size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
            std::vector<std::thread> workers;
            for (std::size_t w = 1; w < lanes; ++w)
                workers.emplace_back(work);
            work();
            for (std::thread& t : workers)
                t.join();
        }
        for (const std::exception_ptr& failure : failures)
            if (failure) std::rethrow_exception(failure);
        for (std::size_t i = 0; i < count; ++i) {
            // Sheet parts are named by position, matching the ids and targets written by
            // workbookRels and contentTypes.
            const std::string name = "xl/worksheets/sheet" + std::to_string(i + 1) + ".xml";
            if (packed[i])
                zip.addPacked(name, sheetFiles[i]);
            else
                zip.addFile(name, sheetFiles[i]);
        }
        zip.commit();
    }
    // On failure the finished book is left in the work folder, which is then removed, and any
    // earlier file at path stays as it was.
    if (std::rename(QFile::encodeName(packedBook).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw saveError(path);
}

// Appends one row's XML to b. A row with no cells, no flags and no outline level is omitted. Row
// numbers are 0-based, so number 0 is written as r="1". With stringIndex null, the text ids
// already hold shared string numbers.
void Workbook::appendRow(std::string& b, const Row& row, int number,
                         const std::vector<std::uint32_t>* stringIndex) const {
    if (row.cells.empty() && row.flags == 0 && row.outlineLevel == 0) return;
    // Twelve characters hold any int in decimal with its sign.
    char rowText[12];
    const auto rowEnd = std::to_chars(rowText, rowText + sizeof rowText, number + 1).ptr;
    const std::string_view rowNumber(rowText, static_cast<std::size_t>(rowEnd - rowText));
    b += "<row r=\"";
    b += rowNumber;
    b += '"';
    if (row.flags & Row::CustomFormat) {
        b += " s=\"";
        b += std::to_string(row.style);
        b += "\" customFormat=\"1\"";
    }
    if (row.flags & Row::CustomHeight) {
        b += " ht=\"";
        appendNumber(b, row.height);
        b += "\" customHeight=\"1\"";
    }
    if (row.flags & Row::Hidden) b += " hidden=\"1\"";
    if (row.outlineLevel) b += " outlineLevel=\"" + std::to_string(row.outlineLevel) + "\"";
    b += '>';
    for (const SheetCell& c : row.cells) {
        // An empty cell is written only when it carries a style.
        if (c.kind == SheetCell::Kind::Empty && c.style == 0) continue;
        b += "<c r=\"";
        appendColumnName(b, c.column);
        b += rowNumber;
        b += '"';
        if (c.style) {
            char styleText[12];
            b += " s=\"";
            b.append(styleText, std::to_chars(styleText, styleText + sizeof styleText, c.style).ptr);
            b += '"';
        }
        switch (c.kind) {
        case SheetCell::Kind::Empty:
            b += "/>";
            break;
        case SheetCell::Kind::Number:
        case SheetCell::Kind::Integer:
            b += "><v>";
            if (c.kind == SheetCell::Kind::Number)
                appendNumber(b, c.number);
            else
                appendInteger(b, c.integer);
            b += "</v></c>";
            break;
        case SheetCell::Kind::Text:
        case SheetCell::Kind::RowText: {
            if (c.kind == SheetCell::Kind::RowText) { // in a row written out: saved rows hold none
                const std::string_view text = row.textOf(c);
                b += needsPreserve(text) ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">"
                                         : " t=\"inlineStr\"><is><t>";
                appendEscaped(b, text);
                b += "</t></is></c>";
                break;
            }
            char idText[12];
            b += " t=\"s\"><v>";
            b.append(
                idText,
                std::to_chars(idText, idText + sizeof idText, stringIndex ? (*stringIndex)[c.id] : c.id).ptr);
            b += "</v></c>";
            break;
        }
        case SheetCell::Kind::Formula: {
            // No cached result: whoever opens the workbook computes it.
            b += "><f>";
            const std::string_view f = formulas_.at(c.id);
            // Each entry in renamed_ is applied in turn to a formula naming a sheet.
            if (renamed_.empty() || f.find('!') == std::string_view::npos) {
                appendEscaped(b, f);
            } else {
                std::string moved(f);
                for (const auto& [from, to] : renamed_)
                    moved = pointAt(std::move(moved), from, to);
                appendEscaped(b, moved);
            }
            b += "</f></c>";
            break;
        }
        case SheetCell::Kind::Boolean:
            // For a boolean cell, id holds the value itself.
            b += c.id ? " t=\"b\"><v>1</v></c>" : " t=\"b\"><v>0</v></c>";
            break;
        case SheetCell::Kind::Error:
            b += " t=\"e\"><v>";
            appendEscaped(b, strings_.at(c.id));
            b += "</v></c>";
            break;
        }
    }
    b += "</row>";
}

// Writes one sheet part from its template's fixed pieces around the rows. When the sheet has a
// spool, the spooled rows are spliced in at the gap. For example, with rows 0 to 9 in memory, rows
// 10 to 5009 spooled and gapEnd 5010, the splice falls before row 5010, or at the end if no later
// row exists.
void Workbook::writeSheet(XmlOut& out, PackedPart* part, const OutputSheet& sheet, bool selected,
                          const std::vector<std::uint32_t>& stringIndex) const {
    const TemplateSheet& t = templates_[static_cast<std::size_t>(sheet.templateIndex)];
    const SheetData& d = sheet.data;
    out << xmlDeclaration << t.openTag << (selected ? t.headSelected : t.head) << "<sheetData>";
    std::string& b = out.buffer();
    bool spliced = !sheet.spool;
    // The rows written out stand between the rows before the gap and those after it.
    const auto splice = [&] {
        // The splice is preceded by a flush, so the rows buffered so far come before the spooled
        // bytes in the part.
        if (!out.flush()) throw saveError(QString());
        part->append(*sheet.spool);
        spliced = true;
    };
    // The count attribute precedes the merge elements, so the total is gathered during the row
    // pass: areas, spooled merges, and each row's merges.
    std::size_t mergeCount = d.areas.size() + sheet.spooledMerges.size();
    d.forEachRow([&](int number, const Row& row) {
        mergeCount += row.merges.size();
        if (!spliced && number >= d.gapEnd()) splice();
        appendRow(b, row, number, &stringIndex);
        out.flushWhenFull();
    });
    if (!spliced) splice();
    out << "</sheetData>" << t.beforeMerges;
    if (mergeCount) {
        out << "<mergeCells count=\"";
        out.number(static_cast<long long>(mergeCount)) << "\">";
        const auto merge = [&](int r, const ColumnSpan& m) {
            out << "<mergeCell ref=\"" << addressOf({m.first, r}) << ':' << addressOf({m.last, r}) << "\"/>";
        };
        // Merges are listed in row order, with the spooled rows' merges placed at the gap, as in
        // the row pass.
        bool spooledWritten = false;
        d.forEachRow([&](int number, const Row& row) {
            if (!spooledWritten && number >= d.gapEnd()) {
                for (const auto& [r, m] : sheet.spooledMerges)
                    merge(r, m);
                spooledWritten = true;
            }
            for (const ColumnSpan& m : row.merges)
                merge(number, m);
        });
        if (!spooledWritten)
            for (const auto& [r, m] : sheet.spooledMerges)
                merge(r, m);
        for (const Area& a : d.areas)
            out << "<mergeCell ref=\"" << addressOf({a.firstColumn, a.firstRow}) << ':'
                << addressOf({a.lastColumn, a.lastRow}) << "\"/>";
        out << "</mergeCells>";
    }
    out << t.afterMerges << t.closeTag;
}

// Rebuilds the template workbook part for the saved sheets. It keeps the root's namespace prefix
// and finds the prefix bound to the relationships namespace, declaring zr when there is none. It
// drops sheets, definedNames, externalReferences and pivotCaches, and rebuilds sheets and names.
// Every book view is reset to show the first tab.
std::string Workbook::workbookXml(std::span<const OutputSheet> part, const QStringList& names) const {
    pugi::xml_document doc;
    const std::string& source = parts_.at(workbookPart_);
    doc.load_buffer(source.data(), source.size());
    pugi::xml_node root = doc.document_element();
    const std::string_view rootName = root.name();
    const std::string prefix(
        rootName.substr(0, rootName.find(':') == std::string_view::npos ? 0 : rootName.find(':') + 1));
    std::string rel;
    for (pugi::xml_attribute a = root.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view n = a.name();
        if (n.starts_with("xmlns:") && std::strcmp(a.value(), relationshipsNamespace) == 0) rel = n.substr(6);
    }
    if (rel.empty()) {
        rel = "zr";
        root.append_attribute("xmlns:zr") = relationshipsNamespace;
    }

    pugi::xml_node anchor; // the element the sheets follow
    pugi::xml_node calc;
    for (pugi::xml_node n = root.first_child(); n;) {
        // The sibling is taken before n may be removed, so the walk goes on past it.
        pugi::xml_node next = n.next_sibling();
        const auto name = localName(n);
        // The new sheets element goes where the old one stood, after its previous sibling, or
        // first when it had none.
        if (name == "sheets") anchor = n.previous_sibling();
        if (name == "bookViews") {
            for (pugi::xml_node v : n.children()) {
                v.remove_attribute("firstSheet");
                if (!v.attribute("activeTab")) v.append_attribute("activeTab");
                v.attribute("activeTab") = 0;
            }
        }
        if (name == "calcPr") calc = n;
        if (name == "sheets" || name == "definedNames" || name == "externalReferences" ||
            name == "pivotCaches")
            root.remove_child(n);
        n = next;
    }
    pugi::xml_node sheets = anchor ? root.insert_child_after((prefix + "sheets").c_str(), anchor)
                                   : root.prepend_child((prefix + "sheets").c_str());
    for (qsizetype i = 0; i < names.size(); ++i) {
        pugi::xml_node s = sheets.append_child((prefix + "sheet").c_str());
        s.append_attribute("name") = names[i].toStdString().c_str();
        s.append_attribute("sheetId") = static_cast<int>(i + 1);
        s.append_attribute((rel + ":id").c_str()) = ("rId" + std::to_string(i + 1)).c_str();
    }

    // defined names follow sheets and are removed again if none were added.
    pugi::xml_node defined = root.insert_child_after((prefix + "definedNames").c_str(), sheets);
    auto addName = [&](const DefinedName& n, int local) {
        pugi::xml_node d = defined.append_child((prefix + "definedName").c_str());
        d.append_attribute("name") = n.name.c_str();
        if (local >= 0) d.append_attribute("localSheetId") = local;
        if (n.hidden) d.append_attribute("hidden") = "1";
        d.text() = n.formula.c_str();
    };
    for (const DefinedName& n : globalNames_)
        addName(n, -1);
    for (std::size_t i = 0; i < part.size(); ++i) {
        const TemplateSheet& t = templates_[static_cast<std::size_t>(part[i].templateIndex)];
        const std::string quoted = quotedSheet(names[static_cast<qsizetype>(i)]);
        for (const DefinedName& n : t.localNames) {
            // When the workbook sets its own print titles, the template's print titles are
            // replaced by the ones built below.
            if (printTitles_ && n.name == "_xlnm.Print_Titles") continue;
            // A local name is pointed at this sheet's own name, then at the copies of other
            // renamed templates; its own template is skipped, as it was just handled.
            std::string formula = pointAt(n.formula, t.name, quoted);
            for (const auto& [from, to] : renamed_)
                if (from != t.name) formula = pointAt(std::move(formula), from, to);
            addName({n.name, formula, n.hidden}, static_cast<int>(i));
        }
        if (printTitles_) {
            std::string f;
            if (printTitles_->firstColumn >= 0) {
                f += quoted + "!$";
                appendColumnName(f, printTitles_->firstColumn);
                f += ":$";
                appendColumnName(f, std::max(printTitles_->firstColumn, printTitles_->lastColumn));
            }
            // Rows are 1-based in the formula. firstRow 2 and lastRow 3 on sheet 'April' give
            // 'April'!$3:$4. A lastRow below firstRow leaves a single row, and a column range, if
            // any, is joined before it with a comma.
            if (printTitles_->firstRow >= 0) {
                if (!f.empty()) f += ',';
                f += quoted + "!$" + std::to_string(printTitles_->firstRow + 1) + ":$" +
                     std::to_string(std::max(printTitles_->firstRow, printTitles_->lastRow) + 1);
            }
            if (!f.empty()) addName({"_xlnm.Print_Titles", f, false}, static_cast<int>(i));
        }
    }
    pugi::xml_node last = defined;
    if (!defined.first_child()) {
        root.remove_child(defined);
        last = sheets;
    }

    // Formula cells carry no results: have every program compute them on opening.
    if (!calc) calc = root.insert_child_after((prefix + "calcPr").c_str(), last);
    if (!calc.attribute("fullCalcOnLoad")) calc.append_attribute("fullCalcOnLoad");
    calc.attribute("fullCalcOnLoad") = "1";
    return documentText(doc);
}

// Ids rId1 to rIdN match the r:id that workbookXml gives sheet N. A theme relationship is written
// only when its part exists, as in save and contentTypes.
std::string Workbook::workbookRels(std::size_t sheets) const {
    std::string out(xmlDeclaration);
    out += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    auto add = [&](const std::string& id, const char* type, const std::string& target) {
        out += "<Relationship Id=\"" + id + "\" Type=\"" + officeRelationship + type + "\" Target=\"" +
               target + "\"/>";
    };
    for (std::size_t i = 0; i < sheets; ++i)
        add("rId" + std::to_string(i + 1), "worksheet", "worksheets/sheet" + std::to_string(i + 1) + ".xml");
    add("rIdStyles", "styles", "styles.xml");
    add("rIdStrings", "sharedStrings", "sharedStrings.xml");
    for (std::size_t i = 0; i < themeParts_.size(); ++i)
        if (parts_.count(themeParts_[i]))
            add("rIdTheme" + std::to_string(i + 1), "theme", partTarget(themeParts_[i]));
    return out + "</Relationships>";
}

// Lists the same parts that save writes, under the same conditions, so every part in the package
// has a declared type.
std::string Workbook::contentTypes(std::size_t sheets) const {
    std::string out(xmlDeclaration);
    out +=
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    auto over = [&](const std::string& part, const char* type) {
        out += "<Override PartName=\"/" + part + "\" ContentType=\"" + type + "\"/>";
    };
    over("xl/workbook.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
    for (std::size_t i = 0; i < sheets; ++i)
        over("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml",
             "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
    over("xl/styles.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
    over("xl/sharedStrings.xml",
         "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml");
    for (const auto& theme : themeParts_)
        if (parts_.count(theme)) over(theme, "application/vnd.openxmlformats-officedocument.theme+xml");
    if (parts_.count("docProps/core.xml"))
        over("docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
    return out + "</Types>";
}

// core-properties is referenced only when docProps/core.xml is packed.
std::string Workbook::rootRels() const {
    std::string out(xmlDeclaration);
    out +=
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "officeDocument\" Target=\"xl/workbook.xml\"/>";
    if (parts_.count("docProps/core.xml"))
        out +=
            "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/relationships/"
            "metadata/core-properties\" Target=\"docProps/core.xml\"/>";
    return out + "</Relationships>";
}

} // namespace zepu::workbook
