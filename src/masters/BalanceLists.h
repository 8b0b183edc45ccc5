#pragma once

#include "screens/ListDeclaration.h"

#include <QVariantList>
#include <optional>

class QWidget;

namespace zepu::masters {

// The inquiry and history lists of the opening balances and of the aggregation settings. Each takes
// the key on its maintenance screen and gives back the key of a clicked row: year, accounting unit,
// account and sub-account (AX5010CM) or statement code, account and sub-account (AX6010CM).

// AX5011FRM over AKMZA: with year and unit, that year's and unit's rows; the key's row current.
screens::ListDeclaration openingBalanceInquiryList(const QVariantList& key);
// AX5012FRM over CKMZA: with an account, the history of year, account and sub-account.
screens::ListDeclaration openingBalanceHistoryList(const QVariantList& key);
// AX6011FRM over ASTSA, every setting; the key's row current.
screens::ListDeclaration aggregationSettingInquiryList(const QVariantList& key);
// AX6012FRM over CSTSA: with an account, the history of statement code, account and sub-account.
screens::ListDeclaration aggregationSettingHistoryList(const QVariantList& key);

// Shown modally over `owner`: the clicked row's key, or nothing after F12 or the close box.
std::optional<QVariantList> showOpeningBalanceInquiry(QWidget* owner, const QVariantList& key);
std::optional<QVariantList> showOpeningBalanceHistory(QWidget* owner, const QVariantList& key);
std::optional<QVariantList> showAggregationSettingInquiry(QWidget* owner, const QVariantList& key);
std::optional<QVariantList> showAggregationSettingHistory(QWidget* owner, const QVariantList& key);

} // namespace zepu::masters
