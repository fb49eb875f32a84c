/*
 * Holds the fixed list of catalogue locales and accepts a locale when its language code is in that
 * list.
 */
#include "generated/app_localization_delegate.h"

namespace brevola {

const QList<AppLocale>& catalogueLocales() {
    static const QList<AppLocale> locales = {
        {QStringLiteral("en"), {}, std::nullopt},         {QStringLiteral("de"), {}, std::nullopt},
        {QStringLiteral("el"), {}, QStringLiteral("GR")}, {QStringLiteral("es"), {}, std::nullopt},
        {QStringLiteral("fr"), {}, std::nullopt},         {QStringLiteral("hi"), {}, std::nullopt},
        {QStringLiteral("it"), {}, std::nullopt},         {QStringLiteral("ko"), {}, std::nullopt},
        {QStringLiteral("pt"), {}, std::nullopt}};
    return locales;
}

// The comparison is exact and case-sensitive: "el" with country "CY" passes although the list has
// "GR", while "EL" does not.
bool AppLocalizationDelegate::isSupported(const AppLocale& locale) const {
    for (const AppLocale& supported : catalogueLocales()) {
        if (supported.languageCode == locale.languageCode)
            return true;
    }
    return false;
}

}  // namespace brevola
