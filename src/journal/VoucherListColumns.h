#pragma once

#include "screens/ListDeclaration.h"

namespace zepu::journal {

// The 27 voucher columns of the inquiry list over AKAIA ("AK") and, under their history names, of
// the history list over CKAIA ("CK").
screens::GridColumns voucherColumns(const QString& prefix);

// The select list of those columns in stored order, the tax name joined as <prefix>ZRCNM.
QString voucherSelectList(const QString& prefix);

} // namespace zepu::journal
