#pragma once
#include <QList>

#include "generated/intl/app_locale.h"
#include "generated/l10n.h"

namespace brevola {

// The nine supported locales, in this order; the root passes the same list as the
// application's supported locales.
const QList<AppLocale>& catalogueLocales();

// The catalogue's delegate in the localisation scope: stateless, first of the app's
// delegates. Loading is synchronous.
class AppLocalizationDelegate {
public:
    // The language of one of the nine; the country does not matter ("en_US", "el").
    bool isSupported(const AppLocale& locale) const;
    S load(const AppLocale& locale) const { return S::load(locale); }
    // A new delegate for the same locale loads nothing again.
    bool shouldReload(const AppLocalizationDelegate&) const { return false; }
};

}  // namespace brevola
