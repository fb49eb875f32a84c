/*
 * Chooses the theme presets for the current language out of two JSON tables, the stored remote one
 * and the built-in one. Both go through the same decoding and the same language lookup, and the
 * remote table is tried first. The raw list can then be turned into theme records, where an
 * unusable preset is logged and left out. The value source and the language come in as two
 * functions, read afresh on each request.
 */
#include "services/remote_config/remote_config_service.h"

#include "services/debug_console.h"
#include "services/remote_config/built_in_themes.h"
#include "services/remote_config/remote_config_client.h"
#include "services/shared_preferences_service.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace brevola {

namespace {

// A JSON text that must be an object; the error text otherwise.
std::optional<QVariantMap> decodeTable(const QString& text, QString* error) {
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &parse);
    // Checked before the object test, because a failed parse also yields a document that is not an
    // object and would get the less exact message.
    if (parse.error != QJsonParseError::NoError) {
        *error =
            parse.errorString() + QStringLiteral(" at offset ") + QString::number(parse.offset);
        return std::nullopt;
    }
    if (!doc.isObject()) {
        *error = QStringLiteral("expected a JSON object from language to theme list, got ") +
                 (doc.isArray() ? QStringLiteral("a list") : QStringLiteral("another value"));
        return std::nullopt;
    }
    // The conversion turns nested arrays into QVariantList and nested objects into QVariantMap;
    // the type checks further down rely on exactly these two types.
    return doc.object().toVariantMap();
}

// The stored preference wins; a PreferencesError from reading it falls back to the device's
// language code, while other exceptions pass through.
QString preferenceLanguage() {
    auto& p = prefs();
    try {
        return p.locale();
    } catch (const PreferencesError&) {
        return p.deviceLocaleCode();
    }
}

}  // namespace

const FirebaseRemoteConfigKeys& FirebaseRemoteConfigKeys::instance() {
    static const FirebaseRemoteConfigKeys keys;
    return keys;
}

RemoteConfigService& RemoteConfigService::instance() {
    // The lambda looks up the client on each call instead of holding it, so a client set later
    // through setInstance is picked up.
    static RemoteConfigService service(Seams{
        [](const QString& key) { return RemoteConfigClient::instance()->getString(key); },
        &preferenceLanguage,
    });
    return service;
}

RemoteConfigService::RemoteConfigService(Seams seams) : _seams(std::move(seams)) {}

// Looks for the full language key, then the part before the first underscore, then "en". With the
// built-in keys "en_US" matches directly, "pt_BR" ends at "pt" and "ja" ends at "en".
std::optional<QVariantList> RemoteConfigService::_themesForLocale(
    const std::optional<QVariantMap>& table) const {
    if (!table) {
        return std::nullopt;
    }
    const QString language = _seams.language();
    QVariant entry;
    if (table->contains(language)) {
        entry = table->value(language);
    } else if (const QString base = language.section(QLatin1Char('_'), 0, 0);
               table->contains(base)) {
        entry = table->value(base);
    } else {
        entry = table->value(QStringLiteral("en"));
    }
    // A matched key whose value is not a list ends the lookup in this table without trying "en"; a
    // missing "en" lands here too, as an invalid variant.
    if (entry.typeId() != QMetaType::QVariantList) {
        return std::nullopt;
    }
    return entry.toList();
}

QVariantList RemoteConfigService::defaultThemes() const {
    std::optional<QVariantMap> remote;
    const QString raw = _seams.remoteValue(keys().defaultThemes);
    // Empty text means no remote value and is not reported; text that fails to decode is logged
    // and then treated the same way.
    if (!raw.isEmpty()) {
        QString error;
        remote = decodeTable(raw, &error);
        if (!remote) {
            debugPrint(QStringLiteral("default_themes: ") + error);
        }
    }
    QString builtInError;
    const auto builtIn = decodeTable(QString::fromUtf8(builtInThemesJson()), &builtInError);
    // The English fallback applies inside the remote table first: a remote table with just an "en"
    // list, asked for "de", gives the remote English list and not the built-in German one. An
    // empty remote list also counts as found.
    if (auto themes = _themesForLocale(remote)) {
        return *themes;
    }
    if (auto themes = _themesForLocale(builtIn)) {
        return *themes;
    }
    return {};
}

QList<ThemeModel> RemoteConfigService::defaultThemeModels() const {
    QList<ThemeModel> themes;
    for (const QVariant& preset : defaultThemes()) {
        if (preset.typeId() != QMetaType::QVariantMap) {
            debugPrint(
                QStringLiteral("default_themes: a preset that is not an object was skipped"));
            continue;
        }
        // The try block sits inside the loop so that one preset that throws costs just itself; the
        // remaining ones keep their order.
        try {
            themes.append(ThemeModel::fromJson(preset.toMap()));
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("default_themes: a preset was skipped: ") +
                       QString::fromUtf8(e.what()));
        }
    }
    return themes;
}

}  // namespace brevola
