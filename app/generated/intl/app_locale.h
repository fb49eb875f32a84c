#pragma once
#include <QString>
#include <optional>

namespace brevola {

// The locale the application hands to the catalogue: a language code with an optional
// script and an optional country. A country that is present but empty is not the same as
// no country: the catalogue then names the locale by its language alone.
struct AppLocale {
    QString languageCode;
    QString scriptCode;
    std::optional<QString> countryCode;

    // "el_GR", "sr_Latn_RS", "de": the parts present, joined by "_".
    QString toString() const;
    // Reads "pt_BR", "pt-BR" or "de"; the country is absent when the name has none.
    static AppLocale fromName(const QString& name);

    bool operator==(const AppLocale&) const = default;
};

}  // namespace brevola
