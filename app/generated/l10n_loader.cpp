// The static members of the generated accessor S: loading a language and S.current.
#include <stdexcept>

#include "generated/intl/locale_names.h"
#include "generated/intl/messages_all.h"
#include "generated/l10n.h"

namespace brevola {

namespace {
bool g_hasCurrent = false;
}

S S::load(const AppLocale& locale) {
    // With an empty country code the language code is used alone, so toString is not asked to join
    // an empty part.
    const QString name = locale.countryCode && locale.countryCode->isEmpty() ? locale.languageCode
                                                                             : locale.toString();
    const QString canonical = l10n::canonicalizedLocale(name);
    l10n::initializeMessages(canonical);
    l10n::setDefaultLocaleName(canonical);
    g_hasCurrent = true;
    // S holds no data: load changes process-wide state, so an S from an earlier load also answers
    // in the new language.
    return S();
}

S S::current() {
    if (!g_hasCurrent)
        throw std::logic_error("S.current read before the catalogue was loaded");
    return S();
}

bool S::hasCurrent() {
    return g_hasCurrent;
}

}  // namespace brevola
