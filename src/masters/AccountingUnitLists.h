#pragma once

#include "screens/ListDeclaration.h"

#include <optional>

class QWidget;

namespace zepu::masters {

// The unit screen's two lists take the screen's unit and give back the unit of a clicked row; that
// unit is the whole of the block they share (AX1010CM, iTAN).

// The inquiry list AX1011FRM of the accounting units (AKTNA): every unit, `unit` current.
screens::ListDeclaration accountingUnitInquiryList(int unit);
// The history list AX1012FRM of the accounting units (CKTNA): with a unit, that unit's history,
// oldest write first; without, every unit's.
screens::ListDeclaration accountingUnitHistoryList(int unit);

// Shows the list modally over `owner`: the clicked row's unit, or nothing after F12 or the close box.
std::optional<int> showAccountingUnitInquiry(QWidget* owner, int unit);
std::optional<int> showAccountingUnitHistory(QWidget* owner, int unit);

} // namespace zepu::masters
