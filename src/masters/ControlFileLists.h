#pragma once

#include "screens/ListDeclaration.h"

#include <optional>

class QWidget;

namespace zepu::masters {

// A control record's key: the key the control file screen and its two lists pass (AX7010CM; iTYP,
// iNEN, iTAN).
struct ControlKey {
    int type = 0;
    int year = 0;
    int unit = 0;
};

// The inquiry list AX7011FRM of the control records (ACN1A): every record, by type, the latest year
// first, then by unit; `key` current.
screens::ListDeclaration controlInquiryList(const ControlKey& key);
// The history list AX7012FRM (CCN1A): with a type, that type's history for every year and unit.
screens::ListDeclaration controlHistoryList(const ControlKey& key);

// Shows the list modally over `owner`: the clicked row's key, or nothing after F12.
std::optional<ControlKey> showControlInquiry(QWidget* owner, const ControlKey& key);
std::optional<ControlKey> showControlHistory(QWidget* owner, const ControlKey& key);

} // namespace zepu::masters
