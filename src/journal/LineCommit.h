#pragma once

#include "data/TableStore.h"
#include "journal/WorkLines.h"

#include <QDateTime>
#include <QList>
#include <QVariantList>
#include <functional>
#include <optional>

namespace zepu::journal {

// One entry (a voucher, a journal dictionary entry) in its table: the rows whose key starts with
// `key`, then side and line; the header row is side 0, line 0.
struct StoredEntry {
    const data::TableStore& table;
    QVariantList key;
    // The row a line (or the header) is stored as: every column in the table's order.
    std::function<QVariantList(const WorkLine&)> rowOf;
    // A change: the entry's rows as its load read them, which must still be stored so. None: a new
    // entry, of which nothing may be stored (one another program stored first is not written over).
    std::optional<data::LoadedRows> loaded{};
    // A new entry whose key is known to be free (a voucher number just taken): its keys are not read.
    bool keyFree = false;
};

// The header row (side 0, line 0) among an entry's loaded rows, if it has one.
std::optional<QVariantList> headerRowOf(const data::LoadedRows& loaded);

// srHEDUPD with srITMADD or srITMUPD, in one transaction: the header inserted (10) or changed (21,
// 22; its flags kept), then every line key of the work lines or of the stored entry in side and line
// order: a live work line inserted (10) or changed (21, 22), any other stored line deleted (30
// first). The stored lines end up exactly the live work lines; a failure anywhere leaves them as
// they were. An entry of which nothing is stored gets its history rows after its rows, in one
// statement and in the same order. Stored rows that are not what the save expects (another program
// saved, changed or deleted the entry meanwhile) throw AppError (data::RowsChanged for a change),
// and a new entry whose accounting unit another program deleted data::ParentMissing, before anything
// is written.
void commitEntry(const StoredEntry& entry, const WorkLine& header, const QList<WorkLine>& work,
                 const QDateTime& now);

} // namespace zepu::journal
