#pragma once

#include "data/NumberRule.h"

#include <QString>
#include <optional>

namespace zepu::journal {

// The rules of journal entry's fields; no widget is involved. A check gives the message of the first
// rule the text breaks, or nothing when it passes. The names shown beside the fields come from
// data::CodeNames.
namespace VoucherChecks {

// The number-field rule serves journal entry's number fields.
using data::checkNumber;
using data::integerOf;
using data::isEmptyOrZero;
using data::isInteger;
using data::NumberRule;
using data::WhenEmpty;

// A calendar date yyyymmdd of eight digits within a year of the voucher year.
std::optional<QString> checkDate(const QString& text, int year);
// The year against the processing year of the control file (0 there accepts any year).
std::optional<QString> checkProcessingYear(int year);
// A text of at most `maxBytes` CP932 bytes that does not read as the integer 0.
std::optional<QString> checkText(const QString& text, const QString& label, int maxBytes);

} // namespace VoucherChecks
} // namespace zepu::journal
