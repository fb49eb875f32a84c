#pragma once
// The font catalogue of the theme screens: the families this computer can draw (the system's
// and the ones the program installs, without the icon font), in alphabetical order, and the
// text style of a family by name. A family it cannot give has the plain style.

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

namespace brevola {

class FontCatalogue {
public:
    static constexpr int kMinSearchLength = 3;
    static constexpr int kMaxMatches = 15;

    // Every family of the catalogue, in its order.
    static QStringList families();
    // The families offered before anything is searched for.
    static const QStringList& popularFamilies();
    // What the font sheet lists for a search text: the popular families while the text (in
    // lower case, not trimmed) is shorter than 3 characters, else the first 15 catalogue
    // families whose lower-case name contains it.
    static QStringList search(const QString& text);
    // The style of a family; the plain style when the catalogue lacks it.
    static QFont style(const QString& family);
    static bool has(const QString& family);

    // Replaces the catalogue's families (tests); none goes back to the installed ones.
    static void setFamiliesForTests(std::optional<QStringList> families);
};

}  // namespace brevola
