#pragma once

#include "data/DataModule.h"

namespace zepu::data {

// One user action's writes: begun on construction, committed by commit(), rolled back when the
// object goes out of scope uncommitted (an error left the action half done). Nested objects join
// the outermost one; a nested one left uncommitted dooms the whole action.
// An action that writes the file takes the file's write lock when it begins, waiting while another
// program writes (the connection's busy timeout, five seconds), so a write that reads first is not
// refused halfway. Its commit needs the file to itself: it waits as long again for other programs'
// reads to end, and when one outlasts the wait (another program's long report) the commit fails with
// a text saying the file is in use, and nothing of the action is written.
// One that writes only the program's own temporary tables (work lines, report range) begins
// deferred and reads the file under a shared lock. Another program's write holds that up only while
// the other program commits: a commit holds the file exclusively, for a moment after a save, from
// the first spill to the file to its end after a change too large for memory (a year-end run, a data
// initialisation). A load or a report waits for it up to the same timeout; past it, it fails with the
// busy text, and a screen's failed load leaves nothing to save.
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
