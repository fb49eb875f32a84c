/*
 * Reads and writes a due day as text with the day first, whatever the language, so that a written
 * date with a four-digit year can be read back.
 */
#include "helpers/day_month_year.h"

#include <QRegularExpression>

namespace brevola {

std::optional<DateTime> parseDayMonthYear(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int day = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    const int year = m.captured(3).toInt();
    // The month is tested first, so daysInMonth() gets only 1 to 12. "29/02/2023" fails here.
    if (month < 1 || month > 12 || day < 1 || day > DateTime::daysInMonth(year, month)) {
        return std::nullopt;
    }
    return DateTime(year, month, day);
}

QString formatDayMonthYear(const DateTime& date) {
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

}  // namespace brevola
