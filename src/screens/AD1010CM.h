#pragma once

#include <QString>

namespace zepu::screens {

// The parameter block of the code search dialog. A caller sets the mode and the input fields of that
// mode, runs the dialog and reads the block back: a pick writes the fields of its mode and the name,
// a cancel leaves every field as it was except the name, which the dialog empties when it opens.
// The block lives for the whole run of the program, so a field nobody sets keeps its last value.
struct AD1010CMBlock {
    int iSMODKBN = 0; // search mode: 1 units, 2 accounts, 3 journal dictionary, 4 descriptions,
                      // 8 tax codes, 11 vouchers, 900 + k names of kind k; any other value acts as 1
    QString sNAM;     // name of the picked row
    int iCOD = 0;     // value typed in a list's condition row (kept for the lists; no mode reads it)
    int iNEN = 0;     // year
    int iTAN = 0;     // accounting unit
    int iKMC = 0;     // account
    int iHKC = 0;     // sub-account
    int iSND = 0;     // account search: 1 accounts only, 2 the sub-accounts of iKMC
    int iSWC = 0;     // journal-dictionary code
    int iSHC = 0;     // journal-dictionary sub-code
    int iRKB = 0;     // record kind
    int iGYO = 0;     // line number
    int iTKC = 0;     // description code
    int iTNO = 0;     // voucher number
    int iZRC = 0;     // tax code
    int AIKBN = 0;    // name kind
    int AICOD = 0;    // name code
    int iTYP = 0;     // nothing sets it
};

inline AD1010CMBlock AD1010CM;

} // namespace zepu::screens
