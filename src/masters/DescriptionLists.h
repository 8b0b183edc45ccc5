#pragma once

#include "screens/ListDeclaration.h"

#include <optional>

class QWidget;

namespace zepu::masters {

// A unit and description code: the key the description screen and its two lists pass (AX4010CM;
// iTAN, iTKC).
struct DescriptionKey {
    int unit = 0;
    int code = 0;
};

// The inquiry list AX4011FRM of the descriptions (ATKJA) with an account class, by class and code;
// a unit other than 0 is preset as the first condition.
screens::ListDeclaration descriptionInquiryList(const DescriptionKey& key);
// The history list AX4012FRM (CTKJA); a code other than 0 presets the code, with the unit when it is given.
screens::ListDeclaration descriptionHistoryList(const DescriptionKey& key);

// Shows the list modally over `owner`: the clicked row's key, or nothing after F12.
std::optional<DescriptionKey> showDescriptionInquiry(QWidget* owner, const DescriptionKey& key);
std::optional<DescriptionKey> showDescriptionHistory(QWidget* owner, const DescriptionKey& key);

} // namespace zepu::masters
