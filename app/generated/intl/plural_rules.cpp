/*
 * Picks the form of a plural message for a count. choosePluralForm tries the exact counts 0 and 1
 * first, then asks pluralCategory, which gets ICU's rules from the cache in rulesFor.
 */
#include "generated/intl/plural_rules.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>

#include <QHash>
#include <memory>

namespace brevola::l10n {

namespace {

// Rules are made once per locale name and kept: lookups run on every plural text.
const icu::PluralRules* rulesFor(const QString& localeName) {
    static QHash<QString, std::shared_ptr<icu::PluralRules>> cache;
    auto it = cache.constFind(localeName);
    if (it != cache.constEnd())
        return it->get();
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray name = localeName.toLatin1();
    std::shared_ptr<icu::PluralRules> rules(
        icu::PluralRules::forLocale(icu::Locale(name.constData()), status));
    if (U_FAILURE(status))
        rules.reset();
    // A failure is stored too, as null, so it is not tried again. The cache owns the rules and
    // drops no entry, so the returned pointer stays valid.
    cache.insert(localeName, rules);
    return rules.get();
}

}  // namespace

PluralCategory pluralCategory(qint64 count, const QString& localeName) {
    const icu::PluralRules* rules = rulesFor(localeName);
    if (!rules)
        return PluralCategory::Other;
    // The cast selects the double overload; a bare qint64 would be ambiguous between double and
    // int32_t.
    const icu::UnicodeString keyword = rules->select(static_cast<double>(count));
    if (keyword == u"zero")
        return PluralCategory::Zero;
    if (keyword == u"one")
        return PluralCategory::One;
    if (keyword == u"two")
        return PluralCategory::Two;
    if (keyword == u"few")
        return PluralCategory::Few;
    if (keyword == u"many")
        return PluralCategory::Many;
    return PluralCategory::Other;
}

const char16_t* choosePluralForm(qint64 count, const char16_t* zero, const char16_t* one,
                                 const char16_t* other, const QString& localeName) {
    if (count == 0 && zero)
        return zero;
    // Korean puts 1 under other, so without this test its one form could not be chosen.
    if (count == 1 && one)
        return one;
    switch (pluralCategory(count, localeName)) {
        case PluralCategory::Zero:
            return zero ? zero : other;
        // French puts 0 under one, so count 0 without a zero form gets the one form here.
        case PluralCategory::One:
            return one ? one : other;
        default:
            return other;
    }
}

}  // namespace brevola::l10n
