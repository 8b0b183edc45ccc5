#pragma once

#include <QString>
#include <optional>

namespace zepu::data {

// The rule of a number field, without widgets: the message of the first rule a
// text breaks, worded from the field's label ("年度を入力して下さい", "年度が 4文字超え入力されています",
// "年度は数値で入力して下さい"). Texts are read trimmed.

// What an empty text (or one that reads as 0) means to a number field.
enum class WhenEmpty {
    Refused,       // empty or zero: "<label>を入力して下さい"
    Accepted,      // empty or zero: passes without further tests
    EmptyAccepted, // only an empty text passes at once; 0 goes on through the tests
    Tested,        // an empty text is tested like any other, and is no number
};

struct NumberRule {
    QString label{};  // the stem of the messages
    int maxChars = 0; // a minus sign counts
    WhenEmpty empty = WhenEmpty::Refused;
    QString emptyText{};     // when the refusal is worded otherwise
    QString notNumberText{}; // when "<label>は数値で入力して下さい" is worded otherwise
    QString limitText{};     // what the over-length message says of the limit; empty: "N文字"
};

// The integer the text holds, blanks around it allowed; nothing for any other text.
std::optional<qint64> readInteger(const QString& text);
// The integer a field holds for a write or a search; 0 for an empty or unreadable text.
qint64 integerOf(const QString& text);
bool isInteger(const QString& text);
bool isEmptyOrZero(const QString& text);

std::optional<QString> checkNumber(const QString& text, const NumberRule& rule);

} // namespace zepu::data
