/*
 * Builds SQL for one master table from its column list, binding every value, to read a row by key,
 * insert, update by key, delete by key and find the neighbouring key. The composite writes `add`,
 * `change` and `erase` pair each table write with history rows that `writeHistory` copies from the
 * row as stored at that moment. The order is therefore fixed: after an insert, before and after an
 * update, before a delete. `save` picks `change` or `add` by whether the row's key reads back, and
 * `eraseUnder` collects keys before erasing each.
 */
#include "screens/MasterStore.h"

#include "data/DataModule.h"
#include "data/Settings.h"
#include "platform/AppError.h"

#include <QSqlQuery>
#include <QStringList>

namespace zepu::screens {

using data::DataModule;

namespace {
// Three gives "?,?,?"; zero gives an empty string.
QString placeholders(qsizetype n) {
    QStringList p;
    for (qsizetype i = 0; i < n; ++i) p << QStringLiteral("?");
    return p.join(QLatin1Char(','));
}
} // namespace

// The row as it is bound: an empty text goes in as "", never as NULL (the columns are NOT NULL).
QVariantList MasterStore::bound(const QVariantList& row) const {
    QVariantList values = row;
    // Values beyond the declared columns, and columns beyond the row, are left as they are.
    for (qsizetype i = 0; i < values.size() && i < spec_.columns.size(); ++i)
        if (spec_.columns.at(i).text && values.at(i).toString().isNull()) values[i] = QStringLiteral("");
    return values;
}

// The erase and remove texts share one wording under different numbers; `historyCode` is only a
// prefix that `writeHistory` puts before its own text.
WriteMessages WriteMessages::ofRecords() {
    WriteMessages m;
    m.insert = QStringLiteral("[011]レコードのファイル追加に失敗しました");
    m.update = QStringLiteral("[012]レコードのファイル更新に失敗しました");
    m.erase = QStringLiteral("[013]明細レコードのファイルに削除に失敗しました");
    m.remove = QStringLiteral("[014]明細レコードのファイルに削除に失敗しました");
    m.historyCode = QStringLiteral("[015]");
    return m;
}

MasterStore::MasterStore(TableSpec table) : spec_(std::move(table)) {}

// Covers the first `parts` columns: with columns A, B and parts 2 it gives "A=? AND B=?".
QString MasterStore::keyCondition(qsizetype parts) const {
    QStringList c;
    for (qsizetype i = 0; i < parts; ++i) c << spec_.columns.at(i).name + QStringLiteral("=?");
    return c.join(QStringLiteral(" AND "));
}

// Only the first `keyCount` values are bound, so a whole row may be passed as the key, as `save`
// does. Text columns come back as strings, the rest through toLongLong.
std::optional<QVariantList> MasterStore::read(const QVariantList& key) const {
    QStringList cols;
    for (const ColumnSpec& c : spec_.columns) cols << c.name;
    QSqlQuery q = DataModule::instance().exec(
        QStringLiteral("SELECT %1 FROM %2 WHERE (%3)").arg(cols.join(QLatin1Char(',')), spec_.master, keyCondition(spec_.keyCount)),
        key.mid(0, spec_.keyCount));
    if (!q.next()) return std::nullopt;
    QVariantList row;
    for (qsizetype i = 0; i < spec_.columns.size(); ++i) {
        const QVariant v = q.value(static_cast<int>(i));
        row << (spec_.columns.at(i).text ? QVariant(v.toString()) : QVariant(v.toLongLong()));
    }
    return row;
}

void MasterStore::insert(const QVariantList& row) const {
    DataModule::instance().exec(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(spec_.master, placeholders(row.size())),
                                bound(row));
}

// Every column not marked insertOnly is set, key columns included, in column order.
void MasterStore::update(const QVariantList& given) const {
    const QVariantList row = bound(given);
    QStringList sets;
    QVariantList values;
    for (qsizetype i = 0; i < spec_.columns.size(); ++i) {
        if (spec_.columns.at(i).insertOnly) continue;
        sets << spec_.columns.at(i).name + QStringLiteral("=?");
        values << row.at(i);
    }
    // The key values go after the SET values because their placeholders follow in the WHERE
    // clause.
    values += row.mid(0, spec_.keyCount);
    DataModule::instance().exec(
        QStringLiteral("UPDATE %1 SET %2 WHERE (%3)").arg(spec_.master, sets.join(QLatin1Char(',')), keyCondition(spec_.keyCount)),
        values);
}

void MasterStore::remove(const QVariantList& key) const {
    DataModule::instance().exec(QStringLiteral("DELETE FROM %1 WHERE (%2)").arg(spec_.master, keyCondition(spec_.keyCount)),
                               key.mid(0, spec_.keyCount));
}

// Appends the log kind, the workstation id, the date as an integer yyyyMMdd and the time as an
// integer HHmmss (14:05:09 gives 140509) to the row read now; a key with no stored row writes no
// history row.
void MasterStore::writeHistory(const QVariantList& key, int logKind, const QDateTime& now) const {
    withMessage(spec_.messages.historyCode + QStringLiteral("ログファイルの追加に失敗しました(%1)").arg(logKind), [&] {
        const auto row = read(key);
        if (!row) return;
        QVariantList values = *row;
        values << logKind << data::Settings::shared().workstationId
               << now.toString(QStringLiteral("yyyyMMdd")).toInt() << now.toString(QStringLiteral("HHmmss")).toInt();
        DataModule::instance().exec(
            QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(spec_.history, placeholders(values.size())), values);
    });
}

void MasterStore::add(const QVariantList& row, const QDateTime& now) const {
    withMessage(spec_.messages.insert, [&] { insert(row); });
    writeHistory(row, Added, now);
}

// The first history row keeps the old values and the second the new ones, so neither may move past
// the update.
void MasterStore::change(const QVariantList& row, const QDateTime& now) const {
    writeHistory(row, BeforeChange, now);
    withMessage(spec_.messages.update, [&] { update(row); });
    writeHistory(row, AfterChange, now);
}

void MasterStore::erase(const QVariantList& key, const QDateTime& now) const {
    // The history must come first: after the delete the read finds nothing and no history row
    // would be written.
    writeHistory(key, Deleted, now);
    withMessage(spec_.messages.remove, [&] { remove(key); });
}

// True when the row was added, false when an existing row was changed.
bool MasterStore::save(const QVariantList& row, const QDateTime& now) const {
    if (read(row)) {
        change(row, now);
        return false;
    }
    add(row, now);
    return true;
}

// The prefix binds the leading key columns: with keyCount 2, prefix [5] erases every row whose
// first key part is 5, in key order. All keys are collected before the first erase, and the count
// erased is returned.
int MasterStore::eraseUnder(const QVariantList& prefix, const QDateTime& now) const {
    QStringList keyCols;
    for (int i = 0; i < spec_.keyCount; ++i) keyCols << spec_.columns.at(i).name;
    QSqlQuery q = DataModule::instance().exec(QStringLiteral("SELECT %1 FROM %2 WHERE (%3) ORDER BY %1")
                                                 .arg(keyCols.join(QLatin1Char(',')), spec_.master, keyCondition(prefix.size())),
                                             prefix);
    QList<QVariantList> keys;
    while (q.next()) {
        QVariantList key;
        for (int i = 0; i < spec_.keyCount; ++i) key << q.value(i).toLongLong();
        keys << key;
    }
    for (const QVariantList& key : std::as_const(keys)) erase(key, now);
    return static_cast<int>(keys.size());
}

std::optional<QVariantList> MasterStore::neighbour(const QVariantList& key, bool forward) const {
    // Row values compare column by column, which is the order of the zero-padded key texts.
    QStringList keyCols;
    for (int i = 0; i < spec_.keyCount; ++i) keyCols << spec_.columns.at(i).name;
    // Forward with key columns A, B gives "WHERE (A,B) > (?,?) ORDER BY A ASC,B ASC LIMIT 1";
    // backward flips both the comparison and the order.
    const QString tuple = QLatin1Char('(') + keyCols.join(QLatin1Char(',')) + QLatin1Char(')');
    QStringList order;
    for (const QString& c : keyCols) order << c + (forward ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 %4 (%5) ORDER BY %6 LIMIT 1")
                            .arg(keyCols.join(QLatin1Char(',')), spec_.master, tuple,
                                 forward ? QStringLiteral(">") : QStringLiteral("<"), placeholders(spec_.keyCount),
                                 order.join(QLatin1Char(',')));
    QSqlQuery q = DataModule::instance().exec(sql, key.mid(0, spec_.keyCount));
    if (!q.next()) return std::nullopt;
    QVariantList found;
    // Key parts are read back as integers.
    for (int i = 0; i < spec_.keyCount; ++i) found << q.value(i).toLongLong();
    return found;
}

} // namespace zepu::screens
