/*
 * Reads control-file rows through one TableStore that every call shares, and turns each row into a
 * ControlRecord by its column positions. The named getters are read with fixed keys, year 0 and
 * unit 0.
 */
#include "data/ControlRecords.h"

#include "data/TableStore.h"
#include "data/Tables.h"

namespace zepu::data {

// Parallel to textWidths: entry i names the column whose width in bytes is entry i there, so AGTEL
// is 13.
const std::array<const char*, ControlRecord::textCount> ControlRecord::textColumns = {
    "AGNAM", "AGNKN", "AGJYU", "AGGYO", "AGAGN", "AGTEL", "AGINM", "AGIJY", "AGITE"};
const std::array<int, ControlRecord::textCount> ControlRecord::textWidths = {20, 20, 60, 20, 30,
                                                                             13, 20, 60, 13};

namespace ControlRecords {

// Positions follow the table's column order. Position 3 is never read, the nine texts fill 5 to
// 13, and the tax settings fill 14 to 16. A short row yields 0 or empty for each missing position,
// through QList::value.
ControlRecord recordOf(const QVariantList& row) {
    ControlRecord r;
    r.type = row.value(0).toInt();
    r.year = row.value(1).toInt();
    r.unit = row.value(2).toInt();
    r.number = row.value(4).toLongLong();
    for (int i = 0; i < ControlRecord::textCount; ++i)
        r.texts[static_cast<size_t>(i)] = row.value(5 + i).toString();
    r.taxCalculation = row.value(14).toInt();
    r.taxFractions = row.value(15).toInt();
    r.taxRounding = row.value(16).toInt();
    return r;
}

std::optional<ControlRecord> read(int type, int year, int unit) {
    // Built once, on the first call, and kept for the life of the program.
    static const TableStore store(tables::controlFile());
    const auto row = store.read({type, year, unit});
    if (!row) return std::nullopt;
    return recordOf(*row);
}

std::optional<qint64> processingYear() {
    const auto r = read(static_cast<int>(ControlType::ProcessingYear), 0, 0);
    if (!r) return std::nullopt;
    return r->number;
}

std::optional<ControlRecord> basicInformation() {
    return read(static_cast<int>(ControlType::BasicInformation), 0, 0);
}

// With no record this answers 0, which takes neither the required-code setting nor the hidden-code
// setting.
int taxSetting() {
    const auto r = basicInformation();
    return r ? r->taxCalculation : 0;
}

} // namespace ControlRecords

} // namespace zepu::data
