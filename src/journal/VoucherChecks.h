#pragma once

#include <QString>
#include <optional>

namespace zepu::journal {

// The rules of journal entry's fields and the names shown beside them; no widget is involved.
// A check gives the message of the first rule the text breaks, or nothing when it passes.
namespace VoucherChecks {

// What an empty text (or one that reads as 0) means to a number field.
enum class WhenEmpty {
    Refused,        // empty or zero: "<label>を入力して下さい"
    Accepted,       // empty or zero: passes without further tests
    EmptyAccepted,  // only an empty text passes at once; 0 goes on through the tests
};

struct NumberRule {
    QString label;          // "年度": the stem of the messages
    int maxChars = 0;       // a minus sign counts
    WhenEmpty empty = WhenEmpty::Refused;
    QString emptyText{};    // when the refusal is worded otherwise
    QString notNumberText{}; // when "<label>は数値で入力して下さい" is worded otherwise
};

// The integer a field's text holds; 0 for an empty or non-numeric text.
int integerOf(const QString& text);
// The text reads as an integer (blanks around it allowed).
bool isInteger(const QString& text);
bool isEmptyOrZero(const QString& text);

std::optional<QString> checkNumber(const QString& text, const NumberRule& rule);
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
