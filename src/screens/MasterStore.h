#pragma once

#include "data/MasterDML.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace zepu::screens {

// A column of a master table, in the table's physical order.
struct ColumnSpec {
    QString name;
    bool text = false; // text (width in CP932 bytes) or integer (width in digits)
    int width = 0;
};

// A master table with its history table: the first `keyCount` columns are the key.
struct TableSpec {
    QString sFILE1; // the master table
    QString sFILE8; // its history table
    QList<ColumnSpec> columns;
    int keyCount = 1;
};

// Log kinds of history rows.
enum LogKind { Added = 10, BeforeChange = 21, AfterChange = 22, Deleted = 30 };

// Reads and writes one master table and its history rows. Values are bound; statements are built
// from the column names. Writers run inside the caller's transaction.
class MasterStore {
public:
    explicit MasterStore(TableSpec table);

    const TableSpec& table() const { return spec_; }

    // The stored row of `key`, all columns in order, or nothing.
    std::optional<QVariantList> read(const QVariantList& key,
                                     data::MasterDML::Query query = data::MasterDML::Query::FL1QRY) const;

    void insert(const QVariantList& row) const;
    void update(const QVariantList& row) const; // by the row's own key
    void remove(const QVariantList& key) const;

    // srLOGFIL: copies the row as stored into the history table with its log kind, the workstation id
    // and the time stamp of the write. No row, no history row.
    void srLOGFIL(const QVariantList& key, int logKind, const QDateTime& now) const;

    // The next (or previous) key after `key` in key order, or nothing.
    std::optional<QVariantList> neighbour(const QVariantList& key, bool forward) const;

private:
    QString keyCondition() const;
    TableSpec spec_;
};

} // namespace zepu::screens
