#pragma once

#include "data/TableStore.h"

namespace zepu::data {

// The tables written through a table store, each declared once: the stores, the screens and the
// tests take their declaration from here.
namespace tables {

// ACN1A with CCN1A, keyed by type, year and unit; its writes word their failures as records.
TableSpec controlFile();

} // namespace tables

} // namespace zepu::data
