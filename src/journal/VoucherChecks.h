#pragma once

#include "data/NumberRule.h"

#include <QString>
#include <optional>

namespace zepu::journal {

// The rules of journal entry's fields and the names shown beside them; no widget is involved.
// A check gives the message of the first rule the text breaks, or nothing when it passes.
namespace VoucherChecks {

// The number rule of the fields serves journal entry's number fields.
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

// Names and rows the checks and the look-ups read; nothing when the row is missing.
std::optional<QString> unitName(int unit);                                    // AATNM, 60 bytes
std::optional<QString> dictionaryEntryName(int unit, int code, int subCode);  // ACTKY of the header row, 50 bytes
struct AccountRow {
    QString name;       // ABKNM, 30 bytes
    int accountClass = 0; // ABKBN
};
std::optional<AccountRow> account(int code, int subAccount);
std::optional<QString> taxShortName(int code);                                // AHZRN, 4 bytes
std::optional<QString> descriptionText(int unit, int code);                   // ADTKY, 50 bytes
// AGZFG of the basic information record: 1 the tax code is required for classes 4 and 5, 2 the tax
// code is hidden; 0 when the record is missing.
int taxSetting();

} // namespace VoucherChecks
} // namespace zepu::journal
