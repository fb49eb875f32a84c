/*
 * Turns a date skeleton and a locale into an ICU pattern once, then formats values with that
 * pattern. The constructor looks the pattern up in a map shared by all threads under a lock, while
 * format() takes its ICU formatter from a store owned by the calling thread and so needs no lock.
 * The pattern must be settled before format() runs, because it is part of the formatter's key.
 */
#include "helpers/skeleton_date_format.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <QHash>
#include <QMutex>
#include <QPair>

#include <memory>

namespace brevola {

namespace {
icu::UnicodeString toIcu(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}
// ICU's buffer need not end in a null character, so the length is passed along.
QString fromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}
icu::Locale icuLocale(const QString& name) {
    return icu::Locale::createCanonical(name.toUtf8().constData());
}

QString bestPattern(const QString& skeleton, const QString& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale(locale), status));
    if (U_FAILURE(status) || !generator)
        return skeleton;
    const icu::UnicodeString best = generator->getBestPattern(toIcu(skeleton), status);
    return U_FAILURE(status) ? skeleton : fromIcu(best);
}

// Making a pattern generator or a formatter reads the locale data (a screen formats dozens of
// dates per frame): patterns are kept per skeleton and locale, formatters per thread (an ICU
// formatter is not shared between threads). The time zone is the one at the formatter's
// making, so a formatter is kept only while the default zone is the same.
struct FormatterKey {
    QString pattern;
    QString locale;
    bool utc = false;
    friend bool operator==(const FormatterKey&, const FormatterKey&) = default;
};
// Has to cover the same fields as operator==, so that equal keys land in the same bucket.
size_t qHash(const FormatterKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.pattern, k.locale, k.utc);
}
struct Formatters {
    icu::UnicodeString zoneId;
    QHash<FormatterKey, std::shared_ptr<icu::SimpleDateFormat>> byKey;
};

}  // namespace

SkeletonDateFormat::SkeletonDateFormat(const QString& skeleton, const QString& locale)
    : _skeleton(skeleton), _locale(locale) {
    static QMutex lock;
    static QHash<QPair<QString, QString>, QString> patterns;
    const QPair<QString, QString> key(skeleton, locale);
    {
        QMutexLocker locked(&lock);
        if (auto it = patterns.constFind(key); it != patterns.constEnd()) {
            _pattern = *it;
            return;
        }
    }
    // Worked out with the lock released, so slow locale loading does not hold up other threads.
    // Two threads may compute the same key at once; the second insert replaces the first with an
    // equal pattern.
    _pattern = bestPattern(skeleton, locale);
    QMutexLocker locked(&lock);
    patterns.insert(key, _pattern);
}

SkeletonDateFormat SkeletonDateFormat::fromPattern(const QString& pattern, const QString& locale) {
    SkeletonDateFormat format(QString(), locale);
    format._skeleton = pattern;
    format._pattern = pattern;
    return format;
}

QString SkeletonDateFormat::format(const DateTime& value) const {
    thread_local Formatters formatters;
    icu::UnicodeString zoneId;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    zone->getID(zoneId);
    // Formatters made under the earlier default zone would show local values in that zone, so a
    // changed zone id empties this thread's store.
    if (zoneId != formatters.zoneId) {
        formatters.byKey.clear();
        formatters.zoneId = zoneId;
    }
    // Local and UTC values need separate formatters, as the zone is set on the formatter itself.
    const FormatterKey key{_pattern, _locale, value.isUtc()};
    std::shared_ptr<icu::SimpleDateFormat> formatter = formatters.byKey.value(key);
    if (!formatter) {
        UErrorCode status = U_ZERO_ERROR;
        formatter =
            std::make_shared<icu::SimpleDateFormat>(toIcu(_pattern), icuLocale(_locale), status);
        if (U_FAILURE(status))
            return value.toString();
        if (value.isUtc())
            formatter->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
        formatters.byKey.insert(key, formatter);
    }
    icu::UnicodeString out;
    formatter->format(UDate(value.millisecondsSinceEpoch()), out);
    return fromIcu(out);
}

}  // namespace brevola
