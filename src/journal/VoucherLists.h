#pragma once

#include "screens/ListDeclaration.h"

namespace zepu::journal {

// What the voucher lists share. The 27 voucher columns of the inquiry list over AKAIA ("AK") and,
// under their history names, of the history list over CKAIA ("CK").
screens::GridColumns voucherColumns(const QString& prefix);

// The select list of those columns in stored order, the tax name joined as <prefix>ZRCNM.
QString voucherSelectList(const QString& prefix);

// The voucher key of both lists, held in AI1010CM: creation empties it; with year and unit the rows
// start on them and on the voucher number (empty in the inquiry list, the number itself, 0 included,
// in the history list); the first search locates the voucher; a row click returns the row's key.
void useVoucherKey(screens::ListDeclaration& d, const QString& prefix, bool presetNumber);

} // namespace zepu::journal
