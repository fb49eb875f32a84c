#pragma once
// The ready-made colour themes for the user's language: the remote value "default_themes"
// when it holds a list for the language, else the built-in table.

#include "models/theme_model.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace brevola {

struct FirebaseRemoteConfigKeys {
    QString defaultThemes = QStringLiteral("default_themes");
    static const FirebaseRemoteConfigKeys& instance();
};

class RemoteConfigService {
public:
    struct Seams {
        // The stored remote value of a key ("" when none); the remote-configuration client.
        std::function<QString(const QString&)> remoteValue;
        // The preference "locale" (the device's language when unset or not loaded).
        std::function<QString()> language;
    };

    static RemoteConfigService& instance();
    explicit RemoteConfigService(Seams seams);

    // The preset maps of the current language (possibly empty).
    QVariantList defaultThemes() const;
    // The same as theme records; a preset that is not a readable theme is left out.
    QList<ThemeModel> defaultThemeModels() const;

    const FirebaseRemoteConfigKeys& keys() const { return FirebaseRemoteConfigKeys::instance(); }

private:
    std::optional<QVariantList> _themesForLocale(const std::optional<QVariantMap>& table) const;

    Seams _seams;
};

}  // namespace brevola
