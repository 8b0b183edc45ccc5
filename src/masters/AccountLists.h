#pragma once

#include "screens/ListDeclaration.h"

#include <optional>

class QWidget;

namespace zepu::masters {

// An account and sub-account: the key the account screen and its two lists pass (AX2010CM; iKMC,
// iHKC).
struct AccountKey {
    int account = 0;
    int subAccount = 0;
};

// The inquiry list AX2011FRM of the accounts (AKMKA): every row, `key` current.
screens::ListDeclaration accountInquiryList(const AccountKey& key);
// The history list AX2012FRM (CKMKA): with an account, the history of exactly that key (an empty
// sub-account is 0), oldest write first; without, every row's.
screens::ListDeclaration accountHistoryList(const AccountKey& key);

// Shows the list modally over `owner`: the clicked row's key, or nothing after F12.
std::optional<AccountKey> showAccountInquiry(QWidget* owner, const AccountKey& key);
std::optional<AccountKey> showAccountHistory(QWidget* owner, const AccountKey& key);

} // namespace zepu::masters
