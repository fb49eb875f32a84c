#include "helpers/skeleton_date_format.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace brevola {

namespace {
icu::UnicodeString toIcu(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}
QString fromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}
icu::Locale icuLocale(const QString& name) {
    return icu::Locale::createCanonical(name.toUtf8().constData());
}
}  // namespace

SkeletonDateFormat::SkeletonDateFormat(const QString& skeleton, const QString& locale)
    : _skeleton(skeleton), _locale(locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale(locale), status));
    if (U_FAILURE(status) || !generator) {
        _pattern = skeleton;
        return;
    }
    const icu::UnicodeString best = generator->getBestPattern(toIcu(skeleton), status);
    _pattern = U_FAILURE(status) ? skeleton : fromIcu(best);
}

QString SkeletonDateFormat::format(const DateTime& value) const {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat formatter(toIcu(_pattern), icuLocale(_locale), status);
    if (U_FAILURE(status))
        return value.toString();
    if (value.isUtc()) {
        formatter.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    }
    icu::UnicodeString out;
    formatter.format(UDate(value.millisecondsSinceEpoch()), out);
    return fromIcu(out);
}

}  // namespace brevola
