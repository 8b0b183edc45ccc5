#pragma once

#include "journal/WorkLines.h"

#include <QDateTime>
#include <QList>
#include <QVariantList>
#include <functional>

namespace zepu::data {
class TableStore;
}

namespace zepu::journal {

// What a save expects to find stored under its key.
enum class StoredState {
    Free,   // known to have no stored row (a new voucher's number is free): the keys are not read
    Absent, // a new entry: one another program stored first under the key is not written over
    Loaded, // a change of the entry loaded: one another program deleted since is not written again
};

// One entry (a voucher, a journal dictionary entry) in its table: the rows whose key starts with
// `key`, then side and line; the header row is side 0, line 0.
struct StoredEntry {
    const data::TableStore& table;
    QVariantList key;
    // The row a line (or the header) is stored as: every column in the table's order.
    std::function<QVariantList(const WorkLine&)> rowOf;
    StoredState expected = StoredState::Loaded;
};

// srHEDUPD with srITMADD or srITMUPD, in one transaction: the header inserted (10) or changed (21,
// 22; its flags kept), then every line key of the work lines or of the stored entry in side and line
// order: a live work line inserted (10) or changed (21, 22), any other stored line deleted (30
// first). The stored lines end up exactly the live work lines; a failure anywhere leaves them as
// they were. An entry of which nothing is stored gets its history rows after its rows, in one
// statement and in the same order. A stored entry that is not what the save expects (another
// program saved or deleted it meanwhile) throws AppError before anything is written.
void commitEntry(const StoredEntry& entry, const WorkLine& header, const QList<WorkLine>& work,
                 const QDateTime& now);

} // namespace zepu::journal
