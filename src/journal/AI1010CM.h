#pragma once

namespace zepu::journal {

// The parameter block of journal entry, shared with its voucher lists: the caller fills the key after
// creating a list; a row click writes the clicked row's key, F12 leaves what the caller put in.
struct AI1010CMBlock {
    int iNEN = 0; // year
    int iTAN = 0; // accounting unit
    int iTNO = 0; // voucher number
    int iRKB = 0; // record kind: 0 header, 1 debit, 2 credit
    int iGYO = 0; // line number
    int iSND = 0; // set by journal entry's copy; the lists never touch it
};

inline AI1010CMBlock AI1010CM;

} // namespace zepu::journal
