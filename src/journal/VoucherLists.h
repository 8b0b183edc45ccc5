#pragma once

#include "screens/ListDeclaration.h"

#include <optional>

class QWidget;

namespace zepu::journal {

// The key of a voucher row, as the voucher lists take and return it.
// AI1010CM
struct VoucherKey {
    int year = 0;       // iNEN
    int unit = 0;       // iTAN, accounting unit
    int voucher = 0;    // iTNO, voucher number
    int recordKind = 0; // iRKB: 0 header, 1 debit, 2 credit
    int line = 0;       // iGYO, line number
};

// The voucher inquiry list AI1011FRM over AKAIA, the voucher picker of journal entry and of the
// year-end. With year and unit it starts on them and locates the voucher.
screens::ListDeclaration voucherInquiryList(const VoucherKey& start);
// The voucher history list AI1012FRM over CKAIA: every write of a voucher row with its log kind,
// workstation, date and time. With year and unit it shows the history of the voucher number given
// (0 included).
screens::ListDeclaration voucherHistoryList(const VoucherKey& start);

// Shows the list modally over `owner` from the start key (year, unit and voucher number are read):
// the clicked row's key, or nothing after F12 or the close box.
std::optional<VoucherKey> showVoucherInquiry(QWidget* owner, const VoucherKey& start);
std::optional<VoucherKey> showVoucherHistory(QWidget* owner, const VoucherKey& start);

} // namespace zepu::journal
