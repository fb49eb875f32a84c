#pragma once

#include "base/date_time.h"

#include <QString>

#include <optional>

namespace brevola {

// The due-day form "dd/MM/yyyy". Reading takes one or two digits for day and month and four
// for the year, and refuses a day that does not exist; the result is local midnight.
std::optional<DateTime> parseDayMonthYear(const QString& text);
QString formatDayMonthYear(const DateTime& date);

}  // namespace brevola
