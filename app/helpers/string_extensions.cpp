#include "helpers/string_extensions.h"

#include "base/date_time.h"
#include "helpers/day_month_year.h"

#include <QDate>

namespace brevola {

int StringExtensions::daysRemaining(const QString& text) {
    if (text.isEmpty())
        return 0;
    const auto day = parseDayMonthYear(text);
    if (!day)
        return 0;
    const DateTime now = DateTime::now();
    const DateTime today(now.year(), now.month(), now.day());
    if (!day->isAfter(today))
        return 0;
    // Calendar days: a day of 23 or 25 hours (a clock change) is one day all the same.
    return int(QDate(today.year(), today.month(), today.day())
                   .daysTo(QDate(day->year(), day->month(), day->day())));
}

}  // namespace brevola
