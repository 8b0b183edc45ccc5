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
    // `stepStarts` gets each step's text before the step runs. No history row is written. Throws
    // AppError carrying the step's numbered message and "[101]…".
    static void clearWorkingData(data::DataModule& dml,
                                 const std::function<void(const QString&)>& stepStarts);
};

} // namespace zepu::maintenance
