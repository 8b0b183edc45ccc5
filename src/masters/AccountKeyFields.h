#pragma once

#include "screens/MasterScreen.h"

namespace zepu::masters {

// The account and sub-account parts of a master key, as the opening balances and the aggregation
// settings declare them: each with its name box, F1 on the account searching the accounts and F1 on
// the sub-account the rows of the account typed. Names are passed as the literals the declarations own.
struct AccountKeyNames {
    const char* account;           // "fmiAEKMCe"
    const char* accountColumn;     // "AEKMC"
    const char* accountBox;        // "fmoAEKMCe"
    const char* subAccount;        // "fmiAEHKCe"
    const char* subAccountColumn;  // "AEHKC"
    const char* subAccountBox;     // "fmoAEHKCe"
    const char* subAccountCaption; // the label beside the sub-account
};

screens::Field accountKeyField(const AccountKeyNames& n, screens::FieldKind kind, const char* checkFailure);
// `checksAfterSearch`: a pick runs the key checks; else the focus stays on the sub-account.
screens::Field subAccountKeyField(const AccountKeyNames& n, const char* checkFailure, bool checksAfterSearch);

} // namespace zepu::masters
