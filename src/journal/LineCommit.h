#pragma once

#include "journal/WorkLines.h"

#include <QList>
#include <utility>

namespace zepu::journal {

// The stored rows of one entry (a voucher, a journal dictionary entry) as a line commit writes
// them: the header row is side 0, line 0. Each write is one statement on the program's connection.
class EntryRows {
public:
    virtual ~EntryRows() = default;
    virtual bool exists(int side, int line) const = 0;
    // Side and line of every stored line row (side not 0), in key order.
    virtual QList<std::pair<int, int>> storedLines() const = 0;
    virtual void insert(const WorkLine& row) const = 0;
    // The header row keeps its stored flags.
    virtual void update(const WorkLine& row) const = 0;
    virtual void remove(int side, int line) const = 0;
    // srLOGFIL: copies the row as stored into the history table with the log kind.
    virtual void history(int logKind, int side, int line) const = 0;
};

// srHEDUPD with srITMADD or srITMUPD, in one transaction: the header inserted (10) or changed (21,
// 22), then every line key of the work lines or of the stored entry in side and line order: a live
// work line inserted (10) or changed (21, 22), any other stored line deleted (30 first). The stored
// lines end up exactly the live work lines; a failure anywhere leaves them as they were.
void commitEntry(const EntryRows& rows, const WorkLine& header, const QList<WorkLine>& work);

} // namespace zepu::journal
