#pragma once

#include <QDateTime>

namespace zepu::masters {

struct BulkCreationCount {
    int removed = 0;
    int created = 0;
};

// srCRTFIL: replaces every aggregation setting by one per account and sub-account, in account order,
// with the statement code of its class and no position, except that a household account (the
// owner's drawings) gets the balance sheet's 事業主貸, its only place; history rows 30 for the rows
// removed and 10 for the rows created. One transaction: an account whose class has no statement
// code refuses the run before anything changes, and any failure leaves ASTSA and CSTSA as they were.
// Throws AppError.
BulkCreationCount createAggregationSettings(const QDateTime& now);

} // namespace zepu::masters
