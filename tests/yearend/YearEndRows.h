#pragma once

#include "support/Rows.h"

namespace zepu::test {

// Units 1 and 2 and ten accounts; unit 1's opening balances of 2024 and five vouchers of that year,
// whose carry-forward into 2025 is worked out by hand.
TableRows twoYears();

} // namespace zepu::test
