#pragma once

#include "data/TableStore.h"

namespace zepu::data {

// The tables written through a table store, each declared once with its history table: the stores,
// the screens and the tests take their declaration from here.
namespace tables {

TableSpec accountingUnits(); // AKTNA, CKTNA
// The accounting unit a table's key names at `keyPart`, which a new record there needs.
ParentRow accountingUnitAt(int keyPart);
TableSpec accounts();     // AKMKA, CKMKA: accounts and sub-accounts
TableSpec descriptions(); // ATKJA, CTKJA: the description dictionary
// ASWJA, CSWJA: journal dictionary entries, a header row (side 0, line 0) and line rows; the flags
// are kept by an update.
TableSpec dictionaryEntries();
// AKAIA, CKAIA: vouchers, a header row (side 0, line 0) and line rows; the header's flags and every
// row's entry date are kept by an update, and history rows show the status "A".
TableSpec vouchers();
TableSpec openingBalances(); // AKMZA, CKMZA
// AKMZA, CKMZA as the year-end carry-forward writes them, with its own message numbers.
TableSpec carriedBalances();
TableSpec names(); // ANAMA, CNAMA: the name table
// ASTSA, CSTSA; its writes word their failures as records.
TableSpec aggregationSettings();
// ACN1A, CCN1A, keyed by type, year and unit; its writes word their failures as records. Only the
// voucher counters (type 2) name a unit.
TableSpec controlFile();

} // namespace tables

} // namespace zepu::data
