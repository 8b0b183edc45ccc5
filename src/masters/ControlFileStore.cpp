#include "masters/ControlFileStore.h"

#include "data/DataModule.h"
#include "data/Transaction.h"
#include "platform/TextCodec.h"
#include "data/TableStore.h"

#include <QSqlQuery>

namespace zepu::masters {

const std::array<const char*, ControlRecord::textCount> ControlRecord::textColumns = {
    "AGNAM", "AGNKN", "AGJYU", "AGGYO", "AGAGN", "AGTEL", "AGINM", "AGIJY", "AGITE"};
const std::array<int, ControlRecord::textCount> ControlRecord::textWidths = {20, 20, 60, 20, 30, 13, 20, 60, 13};

namespace ControlFileStore {

namespace {

using data::ColumnSpec;
using data::TableSpec;
using data::TableStore;

// The control file as a master of three key parts. A change of types 1 and 2 keeps the texts and
// codes, a change of type 3 keeps the number: the columns the type does not own are insert-only.
TableSpec table(bool numberOnly) {
    TableSpec t{.master = QStringLiteral("ACN1A"),
                .history = QStringLiteral("CCN1A"),
                .columns = {},
                .keyCount = 3,
                .messages = data::WriteMessages::ofRecords()};
    t.columns << ColumnSpec{.name = QStringLiteral("AGTYP"), .width = 2} << ColumnSpec{.name = QStringLiteral("AGNEN"), .width = 4}
              << ColumnSpec{.name = QStringLiteral("AGTAN"), .width = 2}
              << ColumnSpec{.name = QStringLiteral("AGJTC"), .text = true, .width = 1}
              << ColumnSpec{.name = QStringLiteral("AGTNO"), .width = 6, .insertOnly = !numberOnly};
    for (int i = 0; i < ControlRecord::textCount; ++i)
        t.columns << ColumnSpec{.name = QLatin1String(ControlRecord::textColumns[i]),
                                .text = true,
                                .width = ControlRecord::textWidths[i],
                                .insertOnly = numberOnly};
    for (const char* c : {"AGZFG", "AGZHS", "AGZMR"})
        t.columns << ColumnSpec{.name = QLatin1String(c), .width = 1, .insertOnly = numberOnly};
    return t;
}

const TableStore& store(bool numberOnly) {
    static const TableStore numbers(table(true));
    static const TableStore basic(table(false));
    return numberOnly ? numbers : basic;
}

ControlRecord recordOf(const QVariantList& row) {
    ControlRecord r;
    r.type = row.value(0).toInt();
    r.year = row.value(1).toInt();
    r.unit = row.value(2).toInt();
    r.number = row.value(4).toLongLong();
    for (int i = 0; i < ControlRecord::textCount; ++i) r.texts[static_cast<size_t>(i)] = row.value(5 + i).toString();
    r.taxCalculation = row.value(14).toInt();
    r.taxFractions = row.value(15).toInt();
    r.taxRounding = row.value(16).toInt();
    return r;
}

QVariantList rowOf(const ControlRecord& r) {
    QVariantList row{r.type, r.year, r.unit, QStringLiteral("A"), r.number};
    for (int i = 0; i < ControlRecord::textCount; ++i)
        row << platform::TextCodec::fitColumn(r.texts[static_cast<size_t>(i)], ControlRecord::textWidths[static_cast<size_t>(i)]);
    row << r.taxCalculation << r.taxFractions << r.taxRounding;
    return row;
}

} // namespace

std::optional<ControlRecord> read(int type, int year, int unit) {
    const auto row = store(true).read({type, year, unit});
    if (!row) return std::nullopt;
    return recordOf(*row);
}

bool save(const ControlRecord& record, const QDateTime& now) {
    data::Transaction t(data::DataModule::instance());
    const bool inserted = store(record.type != static_cast<int>(ControlType::BasicInformation)).save(rowOf(record), now);
    t.commit();
    return inserted;
}

std::optional<ControlRecord> neighbourCounter(int year, int unit, bool forward) {
    const QString sql = forward ? QStringLiteral("SELECT AGTYP,AGNEN,AGTAN FROM ACN1A WHERE AGTYP=2 AND (AGNEN,AGTAN) > (?,?) "
                                                 "ORDER BY AGNEN ASC,AGTAN ASC LIMIT 1")
                                : QStringLiteral("SELECT AGTYP,AGNEN,AGTAN FROM ACN1A WHERE AGTYP=2 AND (AGNEN,AGTAN) < (?,?) "
                                                 "ORDER BY AGNEN DESC,AGTAN DESC LIMIT 1");
    QSqlQuery q = data::DataModule::instance().exec(sql, {year, unit});
    if (!q.next()) return std::nullopt;
    return read(2, q.value(1).toInt(), q.value(2).toInt());
}

std::optional<QString> unitName(int unit) {
    QSqlQuery q = data::DataModule::instance().exec(QStringLiteral("SELECT AATNM FROM AKTNA WHERE AATAN = ?"), {unit});
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

QString countersStatement() {
    return QStringLiteral("SELECT AGTYP,AGNEN,AGTAN,AGTNO,M02.AATNM AS AGTANNM FROM ACN1A "
                          "LEFT JOIN AKTNA M02 ON M02.AATAN=AGTAN WHERE (AGTYP=02) ORDER BY AGTYP,AGNEN DESC,AGTAN");
}

} // namespace ControlFileStore

} // namespace zepu::masters
