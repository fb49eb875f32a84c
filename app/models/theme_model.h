#pragma once

#include "base/uuid.h"

#include <QColor>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace brevola {

// A saved theme (table "themes"); colours are stored as 32-bit ARGB integers,
// order → themesOrder, alternativeAppbar as 1/0.
struct ThemeModel {
    std::optional<qint64> id{};
    std::optional<QString> user{};
    QString name{};
    QColor primaryColor{};
    QColor fontColor{};
    QColor background{};
    double opacity = 1.0;
    qint64 order = 0;
    std::optional<QString> fontFamily{};
    QString firestoreID = Uuid::v1();
    bool alternativeAppbar = false;

    struct Changes {
        std::optional<qint64> id{};
        std::optional<QString> firestoreID{};
    };
    ThemeModel copyWith(const Changes& changes) const;
    ThemeModel copyWith() const;

    // A document of the older backup layout.
    static ThemeModel fromFirestore(const QVariantMap& map);
    // One entry of the built-in (or remote) theme list.
    static ThemeModel fromJson(const QVariantMap& map);
    // The object proposed by the theme assistant: never fails on missing or bad colours.
    static ThemeModel fromAiJson(const QVariantMap& map);

    friend bool operator==(const ThemeModel&, const ThemeModel&) = default;
};

}  // namespace brevola
