#pragma once

#include "base/date_time.h"

#include <QString>

namespace brevola {

// A date or time format made from a skeleton ("yMd", "jm", "MMMMd", "E", ...) for a locale
// ("en_GB", "de"), through the locale data's best pattern for that skeleton.
class SkeletonDateFormat {
public:
    SkeletonDateFormat(const QString& skeleton, const QString& locale);
    // A format of a fixed ICU pattern ("MMMM d"), with the locale's names.
    static SkeletonDateFormat fromPattern(const QString& pattern, const QString& locale);

    QString skeleton() const { return _skeleton; }
    QString locale() const { return _locale; }
    QString pattern() const { return _pattern; }  // the ICU pattern, e.g. "dd/MM/y"
    // Local values in the local zone, UTC values in UTC.
    QString format(const DateTime& value) const;

private:
    QString _skeleton;
    QString _locale;
    QString _pattern;
};

}  // namespace brevola
