#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

namespace zepu::data {

// An amount of yen. Arithmetic is checked: a result outside qint64 throws AppError instead of
// wrapping, so a sum is either exact or refused.
class Money {
public:
    constexpr Money() = default;
    constexpr explicit Money(qint64 yen) : yen_(yen) {}

    constexpr qint64 yen() const { return yen_; }

    // A plain decimal integer with an optional leading minus, surrounding blanks ignored; an empty
    // text is 0 when `emptyIsZero`. Nothing for any other text.
    static std::optional<Money> parse(const QString& text, bool emptyIsZero = true);

    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money operator-() const;
    Money operator*(qint64 factor) const;
    Money& operator+=(Money other) { return *this = *this + other; }
    Money& operator-=(Money other) { return *this = *this - other; }
    constexpr auto operator<=>(const Money&) const = default;

    // The share of `ratePercent` (0 to 100) truncated toward zero.
    Money percent(int ratePercent) const;

    // Whether the amount, written with its sign, has at most `width` characters (a column of 8 digits
    // holds −9,999,999 to 99,999,999).
    bool fits(int width) const;

    // "#,###": thousands separated, a leading minus, 0 as an empty text.
    QString format() const;
    // The same, 0 as "0".
    QString formatWithZero() const;

private:
    qint64 yen_ = 0;
};

} // namespace zepu::data
