#pragma once

namespace zepu::journal {

// The parameter block of journal entry, shared with its voucher lists: the caller fills the key after
// creating a list; a row click writes the clicked row's key, F12 leaves what the caller put in.
// AI1010CM
struct AI1010CMBlock {
    int year = 0;       // iNEN
    int unit = 0;       // iTAN, accounting unit
    int voucher = 0;    // iTNO, voucher number
    int recordKind = 0; // iRKB: 0 header, 1 debit, 2 credit
    int line = 0;       // iGYO, line number
    int copyFlag = 0;   // iSND, set by journal entry's copy; the lists never touch it
};

inline AI1010CMBlock AI1010CM;

} // namespace zepu::journal
