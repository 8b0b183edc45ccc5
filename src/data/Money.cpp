/*
 * Holds yen as a qint64 and checks every arithmetic result. Sum, difference and product go through
 * the compiler's overflow builtins and call overflow(), which throws AppError. Negation and
 * percent reuse those operators, and both formatters share one digit-grouping routine.
 */
#include "data/Money.h"

#include "platform/AppError.h"

namespace zepu::data {

namespace {
[[noreturn]] void overflow() {
    throw AppError(QStringLiteral("金額が計算できる範囲を超えました"));
}
} // namespace

std::optional<Money> Money::parse(const QString& text, bool emptyIsZero) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return emptyIsZero ? std::optional<Money>(Money()) : std::nullopt;
    // A leading minus is skipped for the digit test; a plus sign, inner blanks or a lone "-" give
    // nothing.
    const qsizetype digitsFrom = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (digitsFrom == t.size()) return std::nullopt;
    for (qsizetype i = digitsFrom; i < t.size(); ++i)
        if (t.at(i) < QLatin1Char('0') || t.at(i) > QLatin1Char('9')) return std::nullopt;
    bool ok = false;
    // Digits past the qint64 range make the conversion fail, so an overlong number also gives
    // nothing.
    const qint64 v = t.toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return Money(v);
}

Money Money::operator+(Money other) const {
    qint64 r = 0;
    if (__builtin_add_overflow(yen_, other.yen_, &r)) overflow();
    return Money(r);
}

Money Money::operator-(Money other) const {
    qint64 r = 0;
    if (__builtin_sub_overflow(yen_, other.yen_, &r)) overflow();
    return Money(r);
}

Money Money::operator-() const {
    // Negation subtracts from zero, so negating the lowest qint64 throws instead of wrapping.
    return Money() - *this;
}

Money Money::operator*(qint64 factor) const {
    qint64 r = 0;
    if (__builtin_mul_overflow(yen_, factor, &r)) overflow();
    return Money(r);
}

Money Money::percent(int ratePercent) const {
    // Multiplies first, then divides with C++ truncation: 199 at 10 gives 1990 / 100 = 19, and
    // -199 gives -19.
    return Money((*this * ratePercent).yen_ / 100);
}

bool Money::fits(int width) const {
    return QString::number(yen_).size() <= width;
}

QString Money::format() const {
    return yen_ == 0 ? QString() : formatWithZero();
}

QString Money::formatWithZero() const {
    // The magnitude as unsigned, so the lowest amount has one too.
    const quint64 magnitude = yen_ < 0 ? 0 - static_cast<quint64>(yen_) : static_cast<quint64>(yen_);
    QString body = QString::number(magnitude);
    // Commas go in from the right every three digits: 1234567 gets one at 4 ("1234,567"), then one
    // at 1 ("1,234,567").
    for (qsizetype i = body.size() - 3; i > 0; i -= 3)
        body.insert(i, QLatin1Char(','));
    return yen_ < 0 ? QLatin1Char('-') + body : body;
}

} // namespace zepu::data
