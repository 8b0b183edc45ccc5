#pragma once

#include "data/DataModule.h"

namespace zepu::data {

// One user action's writes: begun on construction, committed by commit(), rolled back when the
// object goes out of scope uncommitted (an error left the action half done). Nested objects join
// the outermost one; a nested one left uncommitted dooms the whole action.
// An action that writes the file takes the file's write lock when it begins, waiting while another
// program writes (the connection's busy timeout), so a write that reads first is not refused
// halfway. One that writes only the program's own temporary tables (work lines, report range)
// begins deferred: it reads the file under a shared lock, which another program's write does not
// hold up, so loading a voucher or running a report never waits for another program's save.
class Transaction {
public:
    enum class Writes {
        File,              // the file's tables, perhaps with temporary ones
        ProgramTablesOnly, // only the connection's temporary tables
    };

    // Throws AppError when the file stays locked past the busy timeout, and when an action on the
    // file would join one begun for temporary tables only (it could not take the write lock).
    explicit Transaction(DataModule& dml, Writes writes = Writes::File);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    DataModule& dml_;
    bool outermost_ = false;
    bool done_ = false;
};

} // namespace zepu::data
