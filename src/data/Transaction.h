#pragma once

#include "data/DataModule.h"

namespace zepu::data {

// One user action's writes: begun on construction, committed by commit(), rolled back when the
// object goes out of scope uncommitted (an error left the action half done). Nested objects join
// the outermost one; a nested one left uncommitted dooms the whole action. The outermost takes the
// file's write lock when it begins, waiting while another program writes (the connection's busy
// timeout), so a write that reads first is not refused halfway.
class Transaction {
public:
    explicit Transaction(DataModule& dml);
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
