#pragma once

#include "base/date_time.h"
#include "helpers/skeleton_date_format.h"

#include <QString>

#include <functional>

namespace brevola {

// Where the language preference comes from ("de", "en", "en_US", ...); returns the reader
// before. The app scope installs the preference service's reader (ProcessWideInstalls); until
// then dates are shown in "en".
std::function<QString()> setDisplayLocaleProvider(std::function<QString()> provider);

// The language preference as stored ("de", "en", "en_US"); "en" until the reader is there.
QString languagePreference();

// The locale of shown dates: the language preference, with "en" shown as "en_GB".
QString displayDateLocale();
SkeletonDateFormat localeDateFormat();  // "yMd"
SkeletonDateFormat localeTimeFormat();  // "jm"
// The "yMd" text, a blank and the "jm" text.
QString formatDateTime(const DateTime& value);
// The "yMd" text (the locale's order, not a fixed day-month-year).
QString ddMMyyyy(const DateTime& value);

}  // namespace brevola
