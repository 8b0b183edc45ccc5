/*
 * Reads and writes control records through one of three table stores picked by record type, and
 * finds voucher counters with plain SQL. load hands back the rows it read, and save passes them
 * back so the store can refuse a write once the stored row has changed, all in one transaction.
 * The three store specs differ only in which columns a change may overwrite and in the voucher
 * counter's parent check.
 */
#include "masters/ControlFileStore.h"

#include "data/DataModule.h"
#include "data/TableStore.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "platform/TextCodec.h"

#include <QSqlQuery>

namespace zepu::masters::ControlFileStore {

namespace {

using data::ControlRecord;
using data::ControlType;
using data::TableSpec;
using data::TableStore;

// A change of types 1 and 2 keeps the texts and codes, a change of type 3 keeps the number: of the
// columns after the key and the status, those the type does not own are insert-only. A voucher
// counter names its accounting unit: a new one is stored only while the unit is.
TableSpec table(ControlType type) {
    TableSpec t = data::tables::controlFile();
    // Example: for ProcessingYear numberOnly is true, so AGTNO stays changeable and each later
    // column becomes insert-only; for BasicInformation it is the reverse.
    const bool numberOnly = type != ControlType::BasicInformation;
    for (qsizetype i = t.keyCount + 1; i < t.columns.size(); ++i) {
        const bool number = t.columns.at(i).name == QLatin1String("AGTNO");
        t.columns[i].insertOnly = number ? !numberOnly : numberOnly;
    }
    if (type == ControlType::VoucherCounter) t.parents = {data::tables::accountingUnitAt(2)};
    return t;
}

// Each store is built once, on first use. Any other type value, even one outside the enum, gets
// the basic-information store.
const TableStore& store(int type) {
    static const TableStore year(table(ControlType::ProcessingYear));
    static const TableStore counters(table(ControlType::VoucherCounter));
    static const TableStore basic(table(ControlType::BasicInformation));
    switch (static_cast<ControlType>(type)) {
    case ControlType::ProcessingYear:
        return year;
    case ControlType::VoucherCounter:
        return counters;
    default:
        return basic;
    }
}

QVariantList rowOf(const ControlRecord& r) {
    // The values must follow the table's column order. The status is always written as "A".
    QVariantList row{r.type, r.year, r.unit, QStringLiteral("A"), r.number};
    for (int i = 0; i < ControlRecord::textCount; ++i)
        row << platform::TextCodec::fitColumn(r.texts[static_cast<size_t>(i)],
                                              ControlRecord::textWidths[static_cast<size_t>(i)]);
    row << r.taxCalculation << r.taxFractions << r.taxRounding;
    return row;
}

} // namespace

LoadedRecord load(int type, int year, int unit) {
    LoadedRecord loaded{.rows = store(type).readUnder({type, year, unit})};
    // With no stored row the record stays empty but the empty rows are kept, so a later save
    // expects the key still to be free.
    if (!loaded.rows.rows.isEmpty()) loaded.record = data::ControlRecords::recordOf(loaded.rows.rows.first());
    return loaded;
}

bool save(const ControlRecord& record, const data::LoadedRows& loaded, const QDateTime& now) {
    data::Transaction t(data::DataModule::instance());
    const TableStore& table = store(record.type);
    // Runs before the write, so a refusal writes nothing and never reaches the commit.
    table.expectUnchanged({record.type, record.year, record.unit}, loaded, true);
    const bool inserted = table.save(rowOf(record), now);
    t.commit();
    return inserted;
}

std::optional<ControlRecord> neighbourCounter(int year, int unit, bool forward) {
    const QString sql =
        forward
            ? QStringLiteral("SELECT AGTYP,AGNEN,AGTAN FROM ACN1A WHERE AGTYP=2 AND (AGNEN,AGTAN) > (?,?) "
                             "ORDER BY AGNEN ASC,AGTAN ASC LIMIT 1")
            : QStringLiteral("SELECT AGTYP,AGNEN,AGTAN FROM ACN1A WHERE AGTYP=2 AND (AGNEN,AGTAN) < (?,?) "
                             "ORDER BY AGNEN DESC,AGTAN DESC LIMIT 1");
    QSqlQuery q = data::DataModule::instance().exec(sql, {year, unit});
    if (!q.next()) return std::nullopt;
    return data::ControlRecords::read(2, q.value(1).toInt(), q.value(2).toInt());
}

QString countersStatement() {
    return QStringLiteral(
        "SELECT AGTYP,AGNEN,AGTAN,AGTNO,M02.AATNM AS AGTANNM FROM ACN1A "
        "LEFT JOIN AKTNA M02 ON M02.AATAN=AGTAN WHERE (AGTYP=02) ORDER BY AGTYP,AGNEN DESC,AGTAN");
}

} // namespace zepu::masters::ControlFileStore
