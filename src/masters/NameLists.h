#pragma once

#include "screens/ListDeclaration.h"

#include <optional>

class QWidget;

namespace zepu::masters {

// A name kind and code: the key the name screen and its two lists pass (AX8010CM; iKBN, iCOD).
struct NameKey {
    int kind = 0;
    int code = 0;
};

// The inquiry list AX8011FRM of the name table (ANAMA): with a kind, that kind's codes; without,
// every row; `key` current.
screens::ListDeclaration nameInquiryList(const NameKey& key);
// The history list AX8012FRM (CNAMA): with a kind, the history of exactly the key (the code 0
// included); without, every row's.
screens::ListDeclaration nameHistoryList(const NameKey& key);

// Shows the list modally over `owner`: the clicked row's key, or nothing after F12.
std::optional<NameKey> showNameInquiry(QWidget* owner, const NameKey& key);
std::optional<NameKey> showNameHistory(QWidget* owner, const NameKey& key);

} // namespace zepu::masters
