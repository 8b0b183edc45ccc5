/*
 * Stores keyed tables described by a TableSpec whose first keyCount columns form the key. The
 * constructor composes every statement text once: the insert, two updates, the parent checks, and,
 * for each key prefix length from 1 to keyCount, a delete, a history copy, neighbour reads, key
 * reads, an existence read and a row read. Runs go through DataModule::instance(), mostly through
 * execKept, so each text becomes a kept prepared statement, and prepareAll prepares them ahead.
 * Writes pair the master change with history rows copied by INSERT ... SELECT from the master, so
 * history must be written while the copied row is stored.
 */
#include "data/TableStore.h"

#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "data/Settings.h"
#include "platform/AppError.h"

#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

namespace zepu::data {

namespace {
// With n = 3 it gives "?,?,?"; with 0 an empty text.
QString placeholders(qsizetype n) {
    QStringList p;
    for (qsizetype i = 0; i < n; ++i)
        p << QStringLiteral("?");
    return p.join(QLatin1Char(','));
}
} // namespace

// The row as it is bound: an empty text goes in as "", never as NULL (the columns are NOT NULL).
QVariantList TableStore::bound(const QVariantList& row) const {
    // Only columns marked as text are touched; values past the column list pass unchanged.
    QVariantList values = row;
    for (qsizetype i = 0; i < values.size() && i < table_.columns.size(); ++i)
        if (table_.columns.at(i).text && values.at(i).toString().isNull()) values[i] = QStringLiteral("");
    return values;
}

RowsChanged::RowsChanged() : AppError(changedSinceShownText()) {}

ParentMissing::ParentMissing(const ParentRow& parent) : AppError(parent.missing), keyPart_(parent.keyPart) {}

WriteMessages WriteMessages::ofRecords() {
    WriteMessages m;
    m.insert = QStringLiteral("[011]レコードのファイル追加に失敗しました");
    m.update = QStringLiteral("[012]レコードのファイル更新に失敗しました");
    m.erase = QStringLiteral("[013]明細レコードのファイルに削除に失敗しました");
    m.remove = QStringLiteral("[014]明細レコードのファイルに削除に失敗しました");
    m.historyCode = QStringLiteral("[015]");
    return m;
}

// A linear search over the spec's columns by name; -1 when none matches.
qsizetype TableSpec::indexOf(QStringView name) const {
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns.at(i).name == name) return i;
    return -1;
}

int dateStamp(const QDateTime& now) {
    return now.toString(QStringLiteral("yyyyMMdd")).toInt();
}
int timeStamp(const QDateTime& now) {
    // Leading zeros drop: 09:05:03 becomes 90503.
    return now.toString(QStringLiteral("HHmmss")).toInt();
}

TableStore::TableStore(TableSpec table)
    : table_(std::move(table)), insert_(insertStatement()), update_(updateStatement(false)),
      updateHeader_(updateStatement(true)) {
    // One statement set per prefix length: with keyCount 2, there is a set for one key part and a
    // set for both.
    for (qsizetype parts = 1; parts <= table_.keyCount; ++parts)
        onPrefix_ << OnPrefix{deleteStatement(parts),          historyStatement(parts),
                              neighbourStatement(true, parts), neighbourStatement(false, parts),
                              keysUnderStatement(parts),       existsStatement(parts),
                              rowsUnderStatement(parts)};
    // One existence read per parent, indexed like table_.parents for expectParents.
    for (const ParentRow& p : std::as_const(table_.parents))
        parentReads_ << QStringLiteral("SELECT 1 FROM %1 WHERE %2=? LIMIT 1").arg(p.table, p.column);
}

// With key columns A and B and parts 2, it gives "A=? AND B=?".
QString TableStore::keyCondition(qsizetype parts) const {
    QStringList c;
    for (qsizetype i = 0; i < parts; ++i)
        c << table_.columns.at(i).name + QStringLiteral("=?");
    return c.join(QStringLiteral(" AND "));
}

QString TableStore::keyColumns(qsizetype parts) const {
    QStringList keys;
    // A parts of 0 or below means the whole key.
    for (qsizetype i = 0; i < (parts > 0 ? parts : table_.keyCount); ++i)
        keys << table_.columns.at(i).name;
    return keys.join(QLatin1Char(','));
}

QString TableStore::rowsUnderStatement(qsizetype parts) const {
    QStringList cols;
    for (const ColumnSpec& c : table_.columns)
        cols << c.name;
    // Selects every column in spec order, so rowOf can read values by position; rows come in key
    // order.
    return QStringLiteral("SELECT %1 FROM %2 WHERE (%3) ORDER BY %4")
        .arg(cols.join(QLatin1Char(',')), table_.master, keyCondition(parts), keyColumns());
}

QString TableStore::insertStatement() const {
    // There is no column list: values bind by position, so a row must hold every column in the
    // table's order.
    return QStringLiteral("INSERT INTO %1 VALUES (%2)")
        .arg(table_.master, placeholders(table_.columns.size()));
}

// Whether an update writes the column: an update of an entry's header row (`header`) also keeps
// the header's own columns.
static bool updated(const ColumnSpec& c, bool header) {
    // insertOnly columns are never rewritten; keptByHeader columns are skipped only in the header
    // update.
    return !c.insertOnly && !(header && c.keptByHeader);
}

QString TableStore::updateStatement(bool header) const {
    QStringList sets;
    for (const ColumnSpec& c : table_.columns)
        if (updated(c, header)) sets << c.name + QStringLiteral("=?");
    // The SET placeholders come first, then the key parts; update binds its values in the same
    // order.
    return QStringLiteral("UPDATE %1 SET %2 WHERE (%3)")
        .arg(table_.master, sets.join(QLatin1Char(',')), keyCondition(table_.keyCount));
}

QString TableStore::deleteStatement(qsizetype parts) const {
    return QStringLiteral("DELETE FROM %1 WHERE (%2)").arg(table_.master, keyCondition(parts));
}

// The stored row, then log kind, workstation, date and time, as the select that copies it; a column
// with a history value takes it bound (historyValues).
QString TableStore::historySelect() const {
    QStringList cols;
    for (const ColumnSpec& c : table_.columns)
        cols << (c.historyValue.isValid() ? QStringLiteral("?") : c.name);
    // The four trailing placeholders are log kind, workstation, date and time, bound after any
    // history values, as historyValues orders them.
    return QStringLiteral("SELECT %1,?,?,?,? FROM %2").arg(cols.join(QLatin1Char(',')), table_.master);
}

// The values historySelect binds, in its order.
QVariantList TableStore::historyValues(int logKind, const QDateTime& now) const {
    QVariantList values;
    for (const ColumnSpec& c : table_.columns)
        if (c.historyValue.isValid()) values << c.historyValue;
    // The workstation id is read from the shared settings at every call, so a file that was read
    // again takes effect.
    values << logKind << Settings::shared().workstationId << dateStamp(now) << timeStamp(now);
    return values;
}

QString TableStore::historyFailure(int logKind) const {
    return table_.messages.historyCode + QStringLiteral("ログファイルの追加に失敗しました(%1)").arg(logKind);
}

QString TableStore::historyStatement(qsizetype parts) const {
    // The bound values are the history values first, then the key prefix, as writeHistoryUnder
    // passes them.
    return QStringLiteral("INSERT INTO %1 %2 WHERE (%3) ORDER BY %4")
        .arg(table_.history, historySelect(), keyCondition(parts), keyColumns());
}

QString TableStore::neighbourStatement(bool forward, qsizetype parts) const {
    // Row values compare column by column, which is the order of the zero-padded key texts.
    QStringList order;
    for (qsizetype i = 0; i < parts; ++i)
        order << table_.columns.at(i).name + (forward ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    // A row-value comparison: for key (1,5), forward finds the smallest key above it, such as
    // (1,6) or (2,0); backward finds the largest key below it.
    return QStringLiteral("SELECT %1 FROM %2 WHERE (%1) %3 (%4) ORDER BY %5 LIMIT 1")
        .arg(keyColumns(parts), table_.master, forward ? QStringLiteral(">") : QStringLiteral("<"),
             placeholders(parts), order.join(QLatin1Char(',')));
}

QString TableStore::existsStatement(qsizetype parts) const {
    return QStringLiteral("SELECT 1 FROM %1 WHERE (%2) LIMIT 1").arg(table_.master, keyCondition(parts));
}

QString TableStore::keysUnderStatement(qsizetype parts) const {
    // Only the full key columns are selected, ordered by the whole key, whatever the prefix
    // length.
    return QStringLiteral("SELECT %1 FROM %2 WHERE (%3) ORDER BY %1")
        .arg(keyColumns(), table_.master, keyCondition(parts));
}

// The current row of a select of every column, a text as a string and a number as qint64, so two
// reads of one stored row compare equal.
QVariantList TableStore::rowOf(const QSqlQuery& q) const {
    QVariantList row;
    for (qsizetype i = 0; i < table_.columns.size(); ++i) {
        const QVariant v = q.value(static_cast<int>(i));
        row << (table_.columns.at(i).text ? QVariant(v.toString()) : QVariant(v.toLongLong()));
    }
    return row;
}

std::optional<QVariantList> TableStore::read(const QVariantList& key) const {
    // Only the first keyCount values are used, so a full row can serve as its own key, as save
    // passes it.
    auto q = DataModule::instance().execKept(on(table_.keyCount).rows, key.mid(0, table_.keyCount));
    if (!q->next()) return std::nullopt;
    return rowOf(*q);
}

LoadedRows TableStore::readUnder(const QVariantList& prefix) const {
    // The prefix is kept with the rows so expectUnchanged can tell when the rows were loaded for
    // another record.
    LoadedRows loaded{.key = prefix};
    auto q = DataModule::instance().execKept(on(prefix.size()).rows, prefix);
    while (q->next())
        loaded.rows << rowOf(*q);
    return loaded;
}

// Every column of every row counts: a value changed, a line added or deleted, a record deleted and
// stored again with other rows.
void TableStore::expectUnchanged(const QVariantList& key, const LoadedRows& loaded, bool mayInsert) const {
    // Throws when the rows were loaded for another key, when nothing was loaded and no insert is
    // allowed, or when a fresh read differs in any row.
    if (loaded.key != key || (loaded.rows.isEmpty() && !mayInsert) || readUnder(key).rows != loaded.rows)
        throw RowsChanged();
}

void TableStore::insert(const QVariantList& row) const {
    DataModule::instance().execKept(insert_, bound(row));
}

void TableStore::insertAll(const QList<QVariantList>& rows) const {
    // Up to 32 rows a statement: few statement texts to keep, and far below SQLite's bound-value limit.
    constexpr qsizetype chunk = 32;
    const QString row = QStringLiteral("(%1)").arg(placeholders(table_.columns.size()));
    // 70 rows run as 32, 32 and 6; an empty list runs nothing. Each chunk size has its own
    // statement text.
    for (qsizetype from = 0; from < rows.size(); from += chunk) {
        const qsizetype n = std::min(chunk, rows.size() - from);
        QStringList values(n, row);
        QVariantList bounds;
        for (qsizetype i = from; i < from + n; ++i)
            bounds += bound(rows.at(i));
        DataModule::instance().execKept(
            QStringLiteral("INSERT INTO %1 VALUES %2").arg(table_.master, values.join(QLatin1Char(','))),
            bounds);
    }
}

void TableStore::update(const QVariantList& given, bool header) const {
    const QVariantList row = bound(given);
    QVariantList values;
    for (qsizetype i = 0; i < table_.columns.size(); ++i) {
        // The values are gathered with the same test as updateStatement, so their count matches
        // its SET placeholders.
        if (updated(table_.columns.at(i), header)) values << row.at(i);
    }
    values += row.mid(0, table_.keyCount);
    DataModule::instance().execKept(header ? updateHeader_ : update_, values);
}

void TableStore::remove(const QVariantList& key) const {
    DataModule::instance().execKept(on(table_.keyCount).remove, key.mid(0, table_.keyCount));
}

void TableStore::expectParents(const QVariantList& key) const {
    for (qsizetype i = 0; i < table_.parents.size(); ++i) {
        const ParentRow& p = table_.parents.at(i);
        // Each parent is looked up by the one key part it names; the first parent missing throws
        // ParentMissing.
        if (!DataModule::instance().execKept(parentReads_.at(i), {key.at(p.keyPart)})->next())
            throw ParentMissing(p);
    }
}

bool TableStore::existsUnder(const QVariantList& prefix) const {
    return DataModule::instance().execKept(on(prefix.size()).exists, prefix)->next();
}

QList<QVariantList> TableStore::keysUnder(const QVariantList& prefix) const {
    auto q = DataModule::instance().execKept(on(prefix.size()).keys, prefix);
    QList<QVariantList> keys;
    while (q->next()) {
        QVariantList key;
        for (int i = 0; i < table_.keyCount; ++i)
            key << q->value(i).toLongLong();
        keys << key;
    }
    return keys;
}

void TableStore::removeUnder(const QVariantList& prefix) const {
    // Deletes every row under the prefix without writing history.
    DataModule::instance().execKept(on(prefix.size()).remove, prefix);
}

void TableStore::writeHistory(const QVariantList& key, int logKind, const QDateTime& now) const {
    writeHistoryUnder(key.mid(0, table_.keyCount), logKind, now);
}

void TableStore::writeHistoryUnder(const QVariantList& prefix, int logKind, const QDateTime& now) const {
    // The history insert runs under the history failure text for this log kind.
    withMessage(historyFailure(logKind), [&] {
        DataModule::instance().execKept(on(prefix.size()).history, historyValues(logKind, now) + prefix);
    });
}

void TableStore::add(const QVariantList& row, const QDateTime& now) const {
    // Parents are checked before the insert, and the Added history is written after it, since the
    // copy selects the stored row.
    expectParents(row);
    withMessage(table_.messages.insert, [&] { insert(row); });
    writeHistory(row, Added, now);
}

void TableStore::change(const QVariantList& row, const QDateTime& now) const {
    // History is copied before and after the update, so both versions of the row are logged.
    writeHistory(row, BeforeChange, now);
    withMessage(table_.messages.update, [&] { update(row); });
    writeHistory(row, AfterChange, now);
}

void TableStore::erase(const QVariantList& key, const QDateTime& now) const {
    // The Deleted history must come first: after the delete there is no row left to copy.
    writeHistory(key, Deleted, now);
    withMessage(table_.messages.remove, [&] { remove(key); });
}

bool TableStore::save(const QVariantList& row, const QDateTime& now) const {
    // Returns true when the row was added, false when an existing row was changed.
    if (read(row)) {
        change(row, now);
        return false;
    }
    add(row, now);
    return true;
}

int TableStore::eraseUnder(const QVariantList& prefix, const QDateTime& now) const {
    // The keys are read first, then each record is erased with its own history; the count of keys
    // read is returned.
    const QList<QVariantList> keys = keysUnder(prefix);
    for (const QVariantList& key : std::as_const(keys))
        erase(key, now);
    return static_cast<int>(keys.size());
}

QString TableStore::rangeCondition(const QList<ColumnRange>& ranges, QVariantList& values) {
    QStringList c;
    for (const ColumnRange& r : ranges) {
        // Column names go into the text; from and to are appended to values after whatever it
        // already holds.
        c << r.column + QStringLiteral(" BETWEEN ? AND ?");
        values << r.from << r.to;
    }
    // No ranges give 1=1, which matches every row.
    return c.isEmpty() ? QStringLiteral("1=1") : c.join(QStringLiteral(" AND "));
}

int TableStore::writeHistoryWhere(const QList<ColumnRange>& ranges, int logKind, const QDateTime& now) const {
    return withMessage(historyFailure(logKind), [&] {
        // History values come first, then the range bounds, matching the SELECT's placeholders
        // before those of the WHERE.
        QVariantList values = historyValues(logKind, now);
        const QString where = rangeCondition(ranges, values);
        QSqlQuery q = DataModule::instance().exec(
            QStringLiteral("INSERT INTO %1 %2 WHERE %3").arg(table_.history, historySelect(), where), values);
        // Returns the number of history rows copied.
        return q.numRowsAffected();
    });
}

int TableStore::eraseWhere(const QList<ColumnRange>& ranges, const QDateTime& now) const {
    // The history copy precedes the delete with the same ranges, since it selects the rows about
    // to go.
    writeHistoryWhere(ranges, Deleted, now);
    // The delete's failure is worded by the routine around it.
    QVariantList values;
    const QString where = rangeCondition(ranges, values);
    return DataModule::instance()
        .exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table_.master, where), values)
        .numRowsAffected();
}

int TableStore::countWhere(const QList<ColumnRange>& ranges) const {
    QVariantList values;
    const QString where = rangeCondition(ranges, values);
    QSqlQuery q = DataModule::instance().execForward(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table_.master, where), values);
    return q.next() ? q.value(0).toInt() : 0;
}

std::optional<QVariantList> TableStore::neighbour(const QVariantList& key, bool forward,
                                                  qsizetype parts) const {
    // A parts of 0 or below means the whole key; the key found has that many parts, read as
    // integers.
    if (parts <= 0) parts = table_.keyCount;
    auto q =
        DataModule::instance().execKept(forward ? on(parts).next : on(parts).previous, key.mid(0, parts));
    if (!q->next()) return std::nullopt;
    QVariantList found;
    for (qsizetype i = 0; i < parts; ++i)
        found << q->value(static_cast<int>(i)).toLongLong();
    return found;
}

void TableStore::prepareAll() const {
    const DataModule& dml = DataModule::instance();
    // Prepares every fixed text this store runs through execKept; insertAll's chunk statements and
    // the range statements are not among them.
    for (const QString& sql : {insert_, update_, updateHeader_})
        dml.prepare(sql);
    for (const QString& sql : parentReads_)
        dml.prepare(sql);
    for (const OnPrefix& p : onPrefix_)
        for (const QString& sql : {p.remove, p.history, p.next, p.previous, p.keys, p.exists, p.rows})
            dml.prepare(sql);
}

} // namespace zepu::data
