#pragma once

#include <QString>
#include <functional>

namespace zepu::data {
class DataModule;
}

namespace zepu::maintenance {

// Clears the working data for a fresh start: accounting units, both dictionaries, opening balances,
// vouchers, the voucher counters and the history of these. Accounts, aggregation settings, name
// tables, tax codes, the processing year and the basic information stay, with their history.
class DataInitialiser {
public:
    // srUPDMAIN's clear sequence, all of it in one transaction: a failing statement clears nothing.
    // `first` runs inside that transaction before the clear, with the file's write lock already
    // taken: no other program can commit between what it sees (the backup's copy of the file) and
    // the clear, so nothing saved after the copy is cleared unseen. Other programs may read the file
    // meanwhile, and their saves wait for the lock and fail with the busy text. When `first` answers
    // false nothing is cleared and false is returned. `stepStarts` gets each step's text before the
    // step runs. No history row is written. Throws AppError carrying the step's numbered message and
    // "[101]…", and with the busy text when another program keeps the lock past the busy wait.
    static bool clearWorkingData(data::DataModule& dml, const std::function<void(const QString&)>& stepStarts,
                                 const std::function<bool()>& first = {});
};

} // namespace zepu::maintenance
