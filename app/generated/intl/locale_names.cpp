/*
 * Normalises locale names through ICU, matches them against a caller's set of known names, and
 * stores the process-wide default name. verifiedLocale() works from the exact name towards looser
 * forms, so a regional table is preferred to a plain language one.
 */
#include "generated/intl/locale_names.h"

#include <unicode/locid.h>

#include <QStringList>

namespace brevola::l10n {

namespace {

QString g_defaultLocaleName = QStringLiteral("en_US");

// Lower-cased here because canonicalizedLocale() can return a name that ICU did not normalise.
QString languageOf(const QString& name) {
    const qsizetype cut = name.indexOf(u'_');
    return (cut < 0 ? name : name.left(cut)).toLower();
}

// Language and region, without script or variants.
QString languageAndRegion(const QString& canonical) {
    // The first later part that is not four characters long is taken as the region, so
    // "sr_Latn_RS" becomes "sr_RS".
    const QStringList parts = canonical.split(u'_');
    QString region;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (parts[i].size() != 4) {
            region = parts[i];
            break;
        }
    }
    return region.isEmpty() ? parts.value(0) : parts.value(0) + u'_' + region;
}

// Pairs are listed in both directions, since either code may be the one known; an empty result
// means no alternate.
QString alternateCode(const QString& language) {
    static const std::pair<const char16_t*, const char16_t*> pairs[] = {
        {u"iw", u"he"}, {u"he", u"iw"}, {u"fil", u"tl"}, {u"tl", u"fil"},
        {u"id", u"in"}, {u"in", u"id"}, {u"no", u"nb"},  {u"nb", u"no"}};
    for (const auto& [from, to] : pairs) {
        if (language == QStringView(from))
            return QString::fromUtf16(to);
    }
    return {};
}

}  // namespace

QString canonicalizedLocale(const QString& name) {
    if (name == u"C")
        return QStringLiteral("en_ISO");
    const QString dashless = QString(name).replace(u'-', u'_');
    const QByteArray bytes = dashless.toLatin1();
    const icu::Locale locale(bytes.constData());
    // When ICU finds no language, the name is returned with only its dashes replaced.
    if (locale.isBogus() || *locale.getLanguage() == '\0')
        return dashless;
    QString out = QString::fromLatin1(locale.getLanguage());
    if (*locale.getScript())
        out += u'_' + QString::fromLatin1(locale.getScript());
    if (*locale.getCountry())
        out += u'_' + QString::fromLatin1(locale.getCountry()).toUpper();
    if (*locale.getVariant())
        out += u'_' + QString::fromLatin1(locale.getVariant());
    return out;
}

std::optional<QString> verifiedLocale(const QString& name,
                                      const std::function<bool(const QString&)>& isKnown) {
    if (isKnown(name))
        return name;
    const QString canonical = canonicalizedLocale(name);
    const QString language = languageOf(canonical);
    const QString alternate = alternateCode(language);
    // Order decides the match. For "nb_NO" the tries are "nb_NO", "nb_NO" again, "nb", then "no"
    // and "no_NO"; the repeat is harmless.
    QStringList tries = {canonical, languageAndRegion(canonical), language};
    if (!alternate.isEmpty()) {
        QString alternateCanonical = canonical;
        // Swaps only the leading language code, keeping script, region and variant.
        alternateCanonical.replace(0, language.size(), alternate);
        tries << alternate << alternateCanonical;
    }
    for (const QString& candidate : tries) {
        if (!candidate.isEmpty() && isKnown(candidate))
            return candidate;
    }
    return std::nullopt;
}

QString defaultLocaleName() {
    return g_defaultLocaleName;
}

// Stored exactly as given; table lookup does its own matching.
void setDefaultLocaleName(const QString& name) {
    g_defaultLocaleName = name;
}

}  // namespace brevola::l10n
