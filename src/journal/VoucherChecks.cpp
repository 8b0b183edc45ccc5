/*
 * Checks journal entry's voucher date, its year against the control file, and its text fields,
 * without touching any widget. Each check stops at the first rule the input breaks and returns
 * that message, or nullopt when every rule passes.
 */
#include "journal/VoucherChecks.h"

#include "data/ControlRecords.h"
#include "platform/TextCodec.h"

#include <QDate>

namespace zepu::journal::VoucherChecks {

using data::readInteger;
using platform::TextCodec::byteLength;

std::optional<QString> checkDate(const QString& text, int year) {
    // The shared number rule runs first, under the date's own label and message, so text that is
    // not a number or is longer than eight characters never reaches the calendar checks.
    if (auto failed = checkNumber(text, {.label = QStringLiteral("日付"),
                                         .maxChars = 8,
                                         .notNumberText = QStringLiteral("日付はは数値で入力して下さい")}))
        return failed;
    const QString digits = text.trimmed();
    // Every stored date is yyyymmdd: a shorter text would be another day or no day at all.
    if (digits.size() != 8 || digits.startsWith(QLatin1Char('-')))
        return QStringLiteral("日付は年月日8桁（yyyymmdd）で入力して下さい");
    // Example: "20240229" with year 2024 gives y 2024, m 2 and d 29. 2024 is a leap year, and 2024
    // lies within 2023 to 2025, so the date passes.
    const int y = digits.left(4).toInt();
    const int m = digits.mid(4, 2).toInt();
    const int d = digits.mid(6, 2).toInt();
    if (m < 1 || m > 12) return QStringLiteral("日付の月を正しく入力して下さい");
    if (d < 1 || d > 31) return QStringLiteral("日付の日を正しく入力して下さい");
    if (d > 30 && (m == 4 || m == 6 || m == 9 || m == 11))
        return QStringLiteral("日付で%1月は30日までで入力して下さい").arg(m);
    if (m == 2 && d > 29) return QStringLiteral("日付で2月は29日までで入力して下さい");
    if (m == 2 && d == 29 && !QDate::isLeapYear(y))
        return QStringLiteral("日付で2月は28日までで入力して下さい");
    // The window is the voucher year given, plus or minus one, not today's year.
    if (y < year - 1 || y > year + 1) return QStringLiteral("日付は処理年度の前後１年の範囲で入力して下さい");
    return std::nullopt;
}

std::optional<QString> checkProcessingYear(int year) {
    const auto processing = data::ControlRecords::processingYear();
    // No control record at all is a failure of its own; a stored 0 accepts every year.
    if (!processing) return QStringLiteral("コントロール１に存在しません、設定を確認してください");
    if (*processing != 0 && *processing != year)
        return QStringLiteral("現在の処理年度と違います。必要あればｺﾝﾄﾛｰﾙ1ﾌｧｲﾙを修正して下さい");
    return std::nullopt;
}

std::optional<QString> checkText(const QString& text, const QString& label, int maxBytes) {
    // A non-empty text that readInteger reads as 0 counts as not entered.
    if (!text.isEmpty() && readInteger(text) == 0) return label + QStringLiteral("を入力して下さい");
    // The message gives the limit both as double-byte characters and as single-byte ones. For
    // example, maxBytes 50 reads as 25 kanji (50 characters).
    if (byteLength(text) > maxBytes)
        return label +
               QStringLiteral("が 漢字%1文字(%2文字)超え入力されています").arg(maxBytes / 2).arg(maxBytes);
    return std::nullopt;
}

} // namespace zepu::journal::VoucherChecks
