#pragma once

#include "platform/AppError.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

class QSqlQuery;

namespace zepu::data {

// A column of a table, in the table's physical order.
struct ColumnSpec {
    QString name{};
    bool text = false; // text (width in CP932 bytes) or integer (width in digits)
    int width = 0;
    // Written by the insert only; an update keeps the stored value (entry dates, flags, counters).
    bool insertOnly = false;
    // Kept by an update of an entry's header row (TableStore::update with `header`): its own flags.
    bool keptByHeader = false;
    // When valid, history rows carry this value in place of the stored one (a status always "A").
    QVariant historyValue{};
};

// The numbered messages of a table's writes: each statement's own, then that of the routine around
// it. Most masters word them alike; the screens that store records by insert-or-update number and
// word them their own way.
struct WriteMessages {
    QString insert = QStringLiteral("[011]マスターファイルの追加に失敗しました");
    QString update = QStringLiteral("[021]マスターファイルの更新に失敗しました");
    QString remove = QStringLiteral("[031]マスターファイルの削除に失敗しました");
    QString historyCode = QStringLiteral("[014]"); // before "ログファイルの追加に失敗しました(<log kind>)"
    QString add = QStringLiteral("[010]マスターファイルの追加に失敗しました");
    QString change = QStringLiteral("[020]マスターファイルの更新に失敗しました"); // also insert-or-update
    QString erase = QStringLiteral("[030]マスターファイルの削除に失敗しました");

    // The control file's and the aggregation settings' wording.
    static WriteMessages ofRecords();
};

// A key part that names a row of another table, which a record on it needs: the accounting unit of
// a voucher. Another program may delete that row after a screen checked it, so a new record is
// stored only while the row is (TableStore::expectParents).
struct ParentRow {
    QString table{};  // "AKTNA"
    QString column{}; // its key column, "AATAN"
    int keyPart = 0;  // the part of this table's key that holds the code
    // The refusal: the text the screen's check shows for a code without a row.
    QString missing{};
};

// A table with its history table: the first `keyCount` columns are the key. Inserts are
// positional, so the columns are declared in the table's order.
struct TableSpec {
    QString master{};  // sFILE1
    QString history{}; // sFILE8
    QList<ColumnSpec> columns{};
    int keyCount = 1;
    WriteMessages messages{};
    QList<ParentRow> parents{};

    // Where the column of that name is in a row, -1 when the table has none.
    qsizetype indexOf(QStringView name) const;
};

// A column kept between two values, both included.
struct ColumnRange {
    QString column{};
    qint64 from = 0;
    qint64 to = 0;
};

// Log kinds of history rows.
enum LogKind { Added = 10, BeforeChange = 21, AfterChange = 22, Deleted = 30 };

// The moment of a write as a history row and the entry and change dates stamp it: yyyymmdd, hhmmss.
int dateStamp(const QDateTime& now);
int timeStamp(const QDateTime& now);

// The rows stored under a key, or under its first parts (an entry's header and lines), as a load read
// them: every column, in key order; none when nothing was stored. A change or a delete of them writes
// only while they are still stored so (TableStore::expectUnchanged).
struct LoadedRows {
    QVariantList key{};
    QList<QVariantList> rows{};
};

// A change or a delete refused because the rows under its key are no longer those it loaded:
// another program changed them since. Nothing was written.
class RowsChanged : public AppError {
public:
    RowsChanged();
};

// A new record refused because a row its key names is no longer stored: another program deleted it
// after the screen checked it. Nothing was written.
class ParentMissing : public AppError {
public:
    explicit ParentMissing(const ParentRow& parent);
    // The key part that names the row.
    int keyPart() const { return keyPart_; }

private:
    int keyPart_ = 0;
};

// Reads and writes one table and its history rows. Values are bound; statements are built from the
// column names; each statement runs on a query of its own. Writers run inside the caller's
// transaction. No widget is involved.
class TableStore {
public:
    explicit TableStore(TableSpec table);

    const TableSpec& table() const { return table_; }

    // The stored row of `key`, all columns in order, or nothing.
    std::optional<QVariantList> read(const QVariantList& key) const;

    void insert(const QVariantList& row) const;
    // The rows in their order, many to a statement.
    void insertAll(const QList<QVariantList>& rows) const;
    // By the row's own key; insert-only columns kept, and on an entry's header row those kept by it.
    void update(const QVariantList& row, bool header = false) const;
    void remove(const QVariantList& key) const;

    // Every row whose key starts with `prefix` (a whole key or its first parts), as it is stored now.
    LoadedRows readUnder(const QVariantList& prefix) const;
    // Throws RowsChanged unless the rows under `key` are stored exactly as `loaded` read them under
    // that same key. A change or a delete runs it inside its write transaction, before it writes.
    // Where nothing was loaded only a write that may insert (`mayInsert`) goes on: a change of nothing
    // is refused, its rows having gone between the key check and the load.
    void expectUnchanged(const QVariantList& key, const LoadedRows& loaded, bool mayInsert = false) const;

    // Throws ParentMissing unless every row the key (or a row starting with it) names is stored. A
    // new record runs it inside its write transaction, before it writes: add() does.
    void expectParents(const QVariantList& key) const;

    // Whether a row's key starts with `prefix`.
    bool existsUnder(const QVariantList& prefix) const;
    // The keys that start with `prefix`, in key order.
    QList<QVariantList> keysUnder(const QVariantList& prefix) const;
    // Deletes every row whose key starts with `prefix`, in one statement and without history rows.
    void removeUnder(const QVariantList& prefix) const;

    // srLOGFIL: copies the row as stored into the history table with its log kind, the workstation id
    // and the time stamp of the write. No row, no history row.
    void writeHistory(const QVariantList& key, int logKind, const QDateTime& now) const;
    // The same for every row whose key starts with `prefix`, in key order, in one statement.
    void writeHistoryUnder(const QVariantList& prefix, int logKind, const QDateTime& now) const;

    // The writes of a user action with their history rows, one time stamp each (srADD, srUPD, srDEL);
    // an add only while the rows its key names are stored.
    void add(const QVariantList& row, const QDateTime& now) const;
    void change(const QVariantList& row, const QDateTime& now) const;
    void erase(const QVariantList& key, const QDateTime& now) const;
    // Inserts the row when its key is free, else changes it. True when it inserted.
    bool save(const QVariantList& row, const QDateTime& now) const;
    // Deletes every row whose key starts with `prefix`, each with its history row 30. The number deleted.
    int eraseUnder(const QVariantList& prefix, const QDateTime& now) const;
    // Copies every row inside all `ranges` into the history table with `logKind`, one time stamp for
    // all. The number copied.
    int writeHistoryWhere(const QList<ColumnRange>& ranges, int logKind, const QDateTime& now) const;
    // Deletes every row inside all `ranges`, each with its history row 30. The number deleted.
    int eraseWhere(const QList<ColumnRange>& ranges, const QDateTime& now) const;
    // The number of rows inside all `ranges`.
    int countWhere(const QList<ColumnRange>& ranges) const;

    // The next (or previous) key after `key` in key order, or nothing; of the first `parts` key
    // columns only when given (the next voucher rather than the next row).
    std::optional<QVariantList> neighbour(const QVariantList& key, bool forward, qsizetype parts = 0) const;

    // Prepares every statement of the table and its history table without running one: a column the
    // declaration names that a table lacks, or a column count that differs, throws AppError with the
    // database's text.
    void prepareAll() const;

private:
    QString keyCondition(qsizetype parts) const;
    QString keyColumns(qsizetype parts = 0) const;
    QString rowsUnderStatement(qsizetype parts) const;
    QString insertStatement() const;
    QString updateStatement(bool header) const;
    QString deleteStatement(qsizetype parts) const;
    QString historySelect() const;
    QVariantList historyValues(int logKind, const QDateTime& now) const;
    QString historyFailure(int logKind) const;
    QString historyStatement(qsizetype parts) const;
    QString neighbourStatement(bool forward, qsizetype parts) const;
    QString keysUnderStatement(qsizetype parts) const;
    QString existsStatement(qsizetype parts) const;
    QVariantList bound(const QVariantList& row) const;
    QVariantList rowOf(const QSqlQuery& q) const;
    static QString rangeCondition(const QList<ColumnRange>& ranges, QVariantList& values);
    TableSpec table_{};

    // The statements, built once: a store runs them many times.
    struct OnPrefix {
        QString remove, history, next, previous, keys, exists, rows;
    };
    const OnPrefix& on(qsizetype parts) const { return onPrefix_.at(parts - 1); }
    QString insert_, update_, updateHeader_;
    QStringList parentReads_;  // by parent, in the declared order
    QList<OnPrefix> onPrefix_; // by the length of the key prefix, from 1
};

} // namespace zepu::data
