/*
 * Checks number fields on trimmed text. readInteger is the one parser, and checkNumber applies the
 * empty rule, then the length, then the integer test, returning the message of the first rule
 * broken or nothing.
 */
#include "data/NumberRule.h"

namespace zepu::data {

std::optional<qint64> readInteger(const QString& text) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional(v) : std::nullopt;
}

qint64 integerOf(const QString& text) {
    return readInteger(text).value_or(0);
}

bool isInteger(const QString& text) {
    return readInteger(text).has_value();
}

bool isEmptyOrZero(const QString& text) {
    // A text like "00" or "-0" reads as 0 and counts as zero; an unreadable text does not.
    return text.trimmed().isEmpty() || readInteger(text) == 0;
}

std::optional<QString> checkNumber(const QString& text, const NumberRule& rule) {
    const QString value = text.trimmed();
    const QString refused =
        rule.emptyText.isEmpty() ? rule.label + QStringLiteral("を入力して下さい") : rule.emptyText;
    switch (rule.empty) {
    case WhenEmpty::Refused:
        if (isEmptyOrZero(value)) return refused;
        break;
    case WhenEmpty::Accepted:
        if (isEmptyOrZero(value)) return std::nullopt;
        break;
    case WhenEmpty::EmptyAccepted:
        if (value.isEmpty()) return std::nullopt;
        break;
    case WhenEmpty::Tested:
        break;
    }
    // Counts the trimmed characters: with maxChars 4, "12345" is refused although it is a number.
    if (value.size() > rule.maxChars) {
        const QString limit =
            rule.limitText.isEmpty() ? QStringLiteral("%1文字").arg(rule.maxChars) : rule.limitText;
        return rule.label + QStringLiteral("が ") + limit + QStringLiteral("超え入力されています");
    }
    // Under Tested an empty text reaches here and fails, giving the not-a-number message.
    if (!isInteger(value))
        return rule.notNumberText.isEmpty() ? rule.label + QStringLiteral("は数値で入力して下さい")
                                            : rule.notNumberText;
    return std::nullopt;
}

} // namespace zepu::data
