#pragma once

#include <QDate>
#include <QString>

namespace zepu::platform {

// Today's date as the screens show it: Japanese era name and two-digit era year, "令和08/12/12".
QString eraDate(const QDate& date);

// The date as the statements write it ("ggeemmdd"): era name in two characters, then era year, month
// and day in two digits each, "令和081212"; empty for an invalid date.
QString eraDigits(const QDate& date);

} // namespace zepu::platform
