/*
 * Formats a QDate in ICU's Japanese era calendar through one helper that both public functions
 * call with their own pattern. eraDigits alone returns an empty text for an invalid date.
 */
#include "platform/EraDate.h"

#include <memory>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

namespace zepu::platform {

namespace {

// The date in the Japanese era calendar with an ICU pattern; the Western date when ICU fails.
QString format(const QDate& date, const char16_t* pattern) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale("ja_JP@calendar=japanese");
    // The calendar is set to GMT and is later adopted by the formatter, so the time set and the
    // time formatted share one zone.
    std::unique_ptr<icu::Calendar> cal(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), locale, status));
    if (U_FAILURE(status)) return date.toString(QStringLiteral("yyyy/MM/dd"));
    cal->clear();
    // The extended year is the Western year, so ICU works out the era and the era year itself.
    cal->set(UCAL_EXTENDED_YEAR, date.year());
    // ICU counts months from 0, so March is 2.
    cal->set(UCAL_MONTH, date.month() - 1);
    cal->set(UCAL_DATE, date.day());
    cal->set(UCAL_HOUR_OF_DAY, 12);
    const UDate when = cal->getTime(status);
    icu::SimpleDateFormat fmt(icu::UnicodeString(pattern), locale, status);
    if (U_FAILURE(status)) return date.toString(QStringLiteral("yyyy/MM/dd"));
    fmt.adoptCalendar(cal.release());
    icu::UnicodeString out;
    fmt.format(when, out);
    // ICU's buffer is UTF-16 like QChar, so it is copied as it stands.
    return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
}

} // namespace

QString eraDate(const QDate& date) {
    return format(date, u"GGGGyy/MM/dd");
}

QString eraDigits(const QDate& date) {
    if (!date.isValid()) return {};
    return format(date, u"GGGGyyMMdd");
}

} // namespace zepu::platform
