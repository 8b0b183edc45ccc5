#pragma once

#include <QString>

namespace zepu::data {

// The modes of the code search (iSMODKBN). A name-table search has the mode Names + its kind
// (902 lists the account classes, kind 2); a mode the search does not know acts as Units.
enum class SearchMode : int {
    None = 0, // a list column whose condition has no search
    Units = 1,
    Accounts = 2,
    JournalDictionary = 3,
    Descriptions = 4,
    TaxCodes = 8,
    Vouchers = 11,
    Names = 900,
};

// The search of the name-table entries of `kind`.
constexpr SearchMode nameSearch(int kind) {
    return static_cast<SearchMode>(static_cast<int>(SearchMode::Names) + kind);
}
// The name kind a mode lists, 0 for a mode that is no name search.
constexpr int nameKindOf(SearchMode mode) {
    const int kind = static_cast<int>(mode) - static_cast<int>(SearchMode::Names);
    return kind > 0 ? kind : 0;
}

// What a code search starts from and what a pick hands back. A caller sets the mode and the input
// fields of that mode; a pick writes the fields of its mode and the name, and leaves the others as the
// caller gave them.
// AD1010CM
struct CodeSearchBlock {
    SearchMode mode = SearchMode::None; // iSMODKBN
    QString name;                       // sNAM, name of the picked row
    int year = 0;                       // iNEN
    int unit = 0;                       // iTAN, accounting unit
    int account = 0;                    // iKMC
    int subAccount = 0;                 // iHKC
    int accountScope = 0;               // iSND, account search: 1 accounts only, 2 the sub-accounts of iKMC
    int dictionaryCode = 0;             // iSWC, journal-dictionary code
    int dictionarySubCode = 0;          // iSHC, journal-dictionary sub-code
    int recordKind = 0;                 // iRKB
    int line = 0;                       // iGYO, line number
    int descriptionCode = 0;            // iTKC
    int voucher = 0;                    // iTNO, voucher number
    int taxCode = 0;                    // iZRC
    int nameKind = 0;                   // AIKBN
    int nameCode = 0;                   // AICOD
};

} // namespace zepu::data
