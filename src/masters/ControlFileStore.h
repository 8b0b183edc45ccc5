#pragma once

#include "data/ControlRecords.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace zepu::masters {

// Writes the control records with their history rows in CCN1A and walks the voucher counters.
// Values are bound; no widget is involved. The records are read through data::ControlRecords.
namespace ControlFileStore {

// Inserts the record when its key is free (history row 10), else changes it (rows 21 and 22 with one
// time stamp): types 1 and 2 change only the number, type 3 everything but the number. Texts are
// trimmed and cut to their widths. One transaction. True when it inserted.
bool save(const data::ControlRecord& record, const QDateTime& now);

// The voucher counter after (or before) (year, unit) in year and unit order, or nothing.
std::optional<data::ControlRecord> neighbourCounter(int year, int unit, bool forward);

// The statement of the grid of voucher counters: the latest year first, then by unit, with the
// unit's name as AGTANNM.
QString countersStatement();

} // namespace ControlFileStore

} // namespace zepu::masters
