/*
 * Formats dates and times for display in the locale derived from the stored language preference,
 * which comes from a process-wide provider.
 */
#include "helpers/locale_formats.h"

#include <utility>

namespace brevola {

namespace {
std::function<QString()>& provider() {
    static std::function<QString()> p;
    return p;
}
}  // namespace

std::function<QString()> setDisplayLocaleProvider(std::function<QString()> p) {
    return std::exchange(provider(), std::move(p));
}

QString languagePreference() {
    // Asked anew on each call, so a changed preference shows in the next text formatted.
    return provider() ? provider()() : QStringLiteral("en");
}

QString displayDateLocale() {
    const QString locale = languagePreference();
    // Only the exact "en" is mapped; "en_US" stays and keeps its month-first dates.
    return locale == QStringLiteral("en") ? QStringLiteral("en_GB") : locale;
}

SkeletonDateFormat localeDateFormat() {
    return SkeletonDateFormat(QStringLiteral("yMd"), displayDateLocale());
}

SkeletonDateFormat localeTimeFormat() {
    return SkeletonDateFormat(QStringLiteral("jm"), displayDateLocale());
}

QString formatDateTime(const DateTime& value) {
    return localeDateFormat().format(value) + QLatin1Char(' ') + localeTimeFormat().format(value);
}

QString ddMMyyyy(const DateTime& value) {
    return localeDateFormat().format(value);
}

}  // namespace brevola
