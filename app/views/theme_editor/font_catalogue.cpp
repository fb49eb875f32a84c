/*
 * Answers which font families the theme screens may offer and draw. The lookups first consult one
 * shared override list and otherwise ask Qt's font database, leaving out the icon font; style()
 * rests on has().
 */
#include "views/theme_editor/font_catalogue.h"

#include "themes/theme_tokens.h"

#include <QFontDatabase>

namespace brevola {
namespace {

// A local static, so the list exists from its first use and the functions here share it; an empty
// optional means no override.
std::optional<QStringList>& overridden() {
    static std::optional<QStringList> families;
    return families;
}

}  // namespace

QStringList FontCatalogue::families() {
    if (overridden())
        return *overridden();
    QStringList out = QFontDatabase::families();
    out.removeAll(ThemeTokens::iconFamily());
    return out;
}

const QStringList& FontCatalogue::popularFamilies() {
    static const QStringList popular = {
        QStringLiteral("Manrope"),          QStringLiteral("Roboto"),
        QStringLiteral("Poppins"),          QStringLiteral("Inter"),
        QStringLiteral("Montserrat"),       QStringLiteral("Lato"),
        QStringLiteral("Nunito"),           QStringLiteral("Raleway"),
        QStringLiteral("Open Sans"),        QStringLiteral("Ubuntu"),
        QStringLiteral("DM Sans"),          QStringLiteral("Oswald"),
        QStringLiteral("Playfair Display"), QStringLiteral("Merriweather"),
        QStringLiteral("JetBrains Mono"),   QStringLiteral("Source Sans 3"),
    };
    return popular;
}

QStringList FontCatalogue::search(const QString& text) {
    const QString query = text.toLower();
    // "ro" still gives the popular list, which is not checked against the installed fonts; "rob"
    // starts the search.
    if (query.size() < kMinSearchLength)
        return popularFamilies();
    QStringList out;
    const QStringList all = families();
    for (const QString& family : all) {
        if (!family.toLower().contains(query))
            continue;
        out.append(family);
        if (out.size() == kMaxMatches)
            break;
    }
    return out;
}

bool FontCatalogue::has(const QString& family) {
    // An overriding list can hide an installed family but cannot add one that Qt does not have.
    if (overridden())
        return overridden()->contains(family) && QFontDatabase::hasFamily(family);
    return family != ThemeTokens::iconFamily() && QFontDatabase::hasFamily(family);
}

QFont FontCatalogue::style(const QString& family) {
    if (family.isEmpty() || !has(family))
        return QFont();
    return QFont(family);
}

void FontCatalogue::setFamiliesForTests(std::optional<QStringList> families) {
    overridden() = std::move(families);
}

}  // namespace brevola
