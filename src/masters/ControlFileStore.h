#pragma once

#include "data/ControlRecords.h"
#include "data/TableStore.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace zepu::masters {

// Writes the control records with their history rows in CCN1A and walks the voucher counters.
// Values are bound; no widget is involved. The records are read through data::ControlRecords.
namespace ControlFileStore {

// A record as loaded for the screen: the record, or nothing when none is stored, and its row as read,
// which a save of the record expects still to find stored.
struct LoadedRecord {
    std::optional<data::ControlRecord> record{};
    data::LoadedRows rows{};
};

// The record of (type, year, unit) as stored now.
LoadedRecord load(int type, int year, int unit);

// Inserts the record when its key is free (history row 10), else changes it (rows 21 and 22 with one
// time stamp): types 1 and 2 change only the number, type 3 everything but the number. Texts are
// trimmed and cut to their widths. One transaction. True when it inserted. Refused with
// data::RowsChanged, writing nothing, unless its row is still stored as `loaded` (or still missing),
// and a new voucher counter with data::ParentMissing when its accounting unit is no longer stored.
bool save(const data::ControlRecord& record, const data::LoadedRows& loaded, const QDateTime& now);

// The voucher counter after (or before) (year, unit) in year and unit order, or nothing.
std::optional<data::ControlRecord> neighbourCounter(int year, int unit, bool forward);

// The statement of the grid of voucher counters: the latest year first, then by unit, with the
// unit's name as AGTANNM.
QString countersStatement();

} // namespace ControlFileStore

} // namespace zepu::masters
