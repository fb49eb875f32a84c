#include "helpers/string_extensions.h"

#include "base/date_time.h"
#include "helpers/day_month_year.h"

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
    return int(day->difference(today).count() / 86400000000LL);
}

}  // namespace brevola
