#pragma once
#include <QString>

namespace brevola::l10n {

enum class PluralCategory { Zero, One, Two, Few, Many, Other };

// The CLDR cardinal category of a whole count in a locale, by ICU's rules; a locale
// without rules of its own counts as other.
PluralCategory pluralCategory(qint64 count, const QString& localeName);

// Exactly 0 takes the zero form and exactly 1 the one form when they exist; otherwise the
// locale's category decides, and a category without a form takes the other form.
const char16_t* choosePluralForm(qint64 count, const char16_t* zero, const char16_t* one,
                                 const char16_t* other, const QString& localeName);

}  // namespace brevola::l10n
