#pragma once

#include <QDate>
#include <QString>

namespace zepu::platform {

// Today's date as the screens show it: Japanese era name and two-digit era year, "令和08/12/12".
QString eraDate(const QDate& date);

} // namespace zepu::platform
