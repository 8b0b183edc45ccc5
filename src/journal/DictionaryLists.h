#pragma once

#include "screens/ListDeclaration.h"

#include <optional>

class QWidget;

namespace zepu::journal {

// The key of a journal dictionary row, as its lists take and return it.
// AX3010CM
struct DictionaryListKey {
    int unit = 0;    // iTAN
    int code = 0;    // iSWC
    int subCode = 0; // iSHC
    int side = 0;    // iRKB, 0 the header row
    int line = 0;    // iGYO
};

// The inquiry list AX3011FRM over ASWJA and the history list AX3012FRM over CSWJA.
screens::ListDeclaration dictionaryInquiryList(const DictionaryListKey& start);
screens::ListDeclaration dictionaryHistoryList(const DictionaryListKey& start);

// Shows the list modally over `owner`: the clicked row's key, or nothing after F12 or the close box.
std::optional<DictionaryListKey> showDictionaryInquiry(QWidget* owner, const DictionaryListKey& start);
std::optional<DictionaryListKey> showDictionaryHistory(QWidget* owner, const DictionaryListKey& start);

} // namespace zepu::journal
