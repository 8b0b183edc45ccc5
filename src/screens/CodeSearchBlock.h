#pragma once

#include <QString>

namespace zepu::screens {

// What a code search starts from and what a pick hands back. A caller sets the mode and the input
// fields of that mode; a pick writes the fields of its mode and the name, and leaves the others as the
// caller gave them.
// AD1010CM
struct CodeSearchBlock {
    int mode = 0;        // iSMODKBN, search mode: 1 units, 2 accounts, 3 journal dictionary, 4 descriptions,
                         // 8 tax codes, 11 vouchers, 900 + k names of kind k; any other value acts as 1
    QString name;        // sNAM, name of the picked row
    int typedCode = 0;   // iCOD, value typed in a list's condition row (kept for the lists; no mode reads it)
    int year = 0;        // iNEN
    int unit = 0;        // iTAN, accounting unit
    int account = 0;     // iKMC
    int subAccount = 0;  // iHKC
    int accountScope = 0; // iSND, account search: 1 accounts only, 2 the sub-accounts of iKMC
    int dictionaryCode = 0; // iSWC, journal-dictionary code
    int dictionarySubCode = 0; // iSHC, journal-dictionary sub-code
    int recordKind = 0;  // iRKB
    int line = 0;        // iGYO, line number
    int descriptionCode = 0; // iTKC
    int voucher = 0;     // iTNO, voucher number
    int taxCode = 0;     // iZRC
    int nameKind = 0;    // AIKBN
    int nameCode = 0;    // AICOD
    int unusedType = 0;  // iTYP, nothing sets it
};

} // namespace zepu::screens
