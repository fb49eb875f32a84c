/*
 * Converts a locale between its parts and its underscore-joined name.
 */
#include "generated/intl/app_locale.h"

#include <QStringList>

namespace brevola {

QString AppLocale::toString() const {
    QString out = languageCode;
    if (!scriptCode.isEmpty())
        out += u'_' + scriptCode;
    if (countryCode && !countryCode->isEmpty())
        out += u'_' + *countryCode;
    return out;
}

AppLocale AppLocale::fromName(const QString& name) {
    QStringList parts = QString(name).replace(u'-', u'_').split(u'_');
    AppLocale locale;
    locale.languageCode = parts.value(0);
    int next = 1;
    // A second part of four characters is the script: "sr-Latn-RS" gives "sr", "Latn", "RS", while
    // in "pt_BR" the second part is the country. Further parts are dropped.
    if (parts.size() > next && parts[next].size() == 4)
        locale.scriptCode = parts[next++];
    if (parts.size() > next)
        locale.countryCode = parts[next];
    return locale;
}

}  // namespace brevola
