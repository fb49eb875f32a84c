/*
 * Builds the cloud settings in layers: the defaults of the struct, then the JSON file, then the
 * environment, each overriding the one before. Loading does not judge the result; a separate check
 * returns a text for the first thing that makes it unusable. Emulator hosts are applied last
 * within the environment, because they replace service addresses and fill in a project id and key
 * that are still empty. The address builders read the fields at the time of the call.
 */
#include "cloud/cloud_config.h"

#include "base/standard_paths.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace brevola::cloud {
namespace {

const QString kDemoPrefix = QStringLiteral("demo-");
const QString kDefaultDemoProject = QStringLiteral("demo-brevola");

// A missing key or a value of another type leaves the default standing. An empty string in the
// file does replace it, unlike an empty environment variable.
void take(const QJsonObject& object, const char* key, QString& into) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isString()) {
        into = value.toString();
    }
}

void takeEnv(const QProcessEnvironment& env, const char* name, QString& into) {
    const QString value = env.value(QLatin1String(name));
    // A variable that is unset and one set to nothing look the same here; neither clears what the
    // file gave.
    if (!value.isEmpty()) {
        into = value;
    }
}

QString withoutTrailingSlash(QString url) {
    // Repeats because an address may end in several slashes: "host/v1//" becomes "host/v1".
    // Callers add their own "/" when they join paths.
    while (url.endsWith(QLatin1Char('/'))) {
        url.chop(1);
    }
    return url;
}

}  // namespace

QString CloudConfig::documentsRoot() const {
    return QStringLiteral("projects/") + projectId + QStringLiteral("/databases/") + databaseId +
           QStringLiteral("/documents");
}

QString CloudConfig::functionUrl(const QString& name) const {
    // An explicit base address wins over region, project and domain. Otherwise the host is put
    // together from them: region "us-central1" and project "demo-x" give a host that starts with
    // "us-central1-demo-x.".
    if (!functionsUrl.isEmpty()) {
        return withoutTrailingSlash(functionsUrl) + QLatin1Char('/') + name;
    }
    return QStringLiteral("https://") + functionsRegion + QLatin1Char('-') + projectId +
           QLatin1Char('.') + functionsDomain + QLatin1Char('/') + name;
}

// The checks run in order and only the first problem is told. The project id comes first because
// the emulator rule reads its prefix.
QString CloudConfig::problem() const {
    if (projectId.isEmpty()) {
        return QStringLiteral("no cloud project id");
    }
    // Keeps emulator runs away from real project ids: with either flag set, "demo-x" passes and
    // "shop" is refused.
    if ((authEmulator || firestoreEmulator) && !projectId.startsWith(kDemoPrefix)) {
        return QStringLiteral("the emulators are used only with a demo-* project id");
    }
    if (apiKey.isEmpty() && !authEmulator) {
        return QStringLiteral("no web API key");
    }
    return {};
}

QString CloudConfig::defaultFile() {
    return QDir(StandardPaths::applicationSupport()).filePath(QStringLiteral("cloud.json"));
}

CloudConfig CloudConfig::fromJson(const QByteArray& json) {
    CloudConfig config;
    // An empty or blank text counts as no configuration and gives the defaults; the parser would
    // reject it as invalid JSON.
    if (json.trimmed().isEmpty()) {
        return config;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Catches both broken JSON and valid JSON of another kind, such as an array.
    if (!doc.isObject()) {
        throw std::runtime_error("cloud configuration is not a JSON object: " +
                                 error.errorString().toStdString());
    }
    const QJsonObject o = doc.object();
    take(o, "projectId", config.projectId);
    take(o, "apiKey", config.apiKey);
    take(o, "oauthClientId", config.oauthClientId);
    take(o, "oauthClientSecret", config.oauthClientSecret);
    take(o, "oauthAuthorizationUrl", config.oauthAuthorizationUrl);
    take(o, "oauthTokenUrl", config.oauthTokenUrl);
    take(o, "functionsRegion", config.functionsRegion);
    take(o, "functionsDomain", config.functionsDomain);
    take(o, "functionsUrl", config.functionsUrl);
    take(o, "identityToolkitUrl", config.identityToolkitUrl);
    take(o, "secureTokenUrl", config.secureTokenUrl);
    take(o, "firestoreUrl", config.firestoreUrl);
    // Done after the file's values are taken, since those may end in "/". The functions address is
    // trimmed later, when it is used.
    config.identityToolkitUrl = withoutTrailingSlash(config.identityToolkitUrl);
    config.secureTokenUrl = withoutTrailingSlash(config.secureTokenUrl);
    config.firestoreUrl = withoutTrailingSlash(config.firestoreUrl);
    return config;
}

void CloudConfig::applyEnvironment(const QProcessEnvironment& env) {
    takeEnv(env, "BREVOLA_CLOUD_PROJECT_ID", projectId);
    takeEnv(env, "BREVOLA_CLOUD_API_KEY", apiKey);
    takeEnv(env, "BREVOLA_OAUTH_CLIENT_ID", oauthClientId);
    takeEnv(env, "BREVOLA_OAUTH_CLIENT_SECRET", oauthClientSecret);
    takeEnv(env, "BREVOLA_OAUTH_AUTHORIZATION_URL", oauthAuthorizationUrl);
    takeEnv(env, "BREVOLA_OAUTH_TOKEN_URL", oauthTokenUrl);
    takeEnv(env, "BREVOLA_FUNCTIONS_REGION", functionsRegion);
    takeEnv(env, "BREVOLA_FUNCTIONS_DOMAIN", functionsDomain);
    takeEnv(env, "BREVOLA_FUNCTIONS_URL", functionsUrl);

    // The same variables as the cloud tools: "host:port" of a local emulator.
    const QString authHost = env.value(QStringLiteral("FIREBASE_AUTH_EMULATOR_HOST"));
    // One host serves both services, told apart by the service name in the path. This comes after
    // the plain variables, so the emulator's addresses replace those from the file.
    if (!authHost.isEmpty()) {
        authEmulator = true;
        const QString base = QStringLiteral("http://") + authHost;
        identityToolkitUrl = base + QStringLiteral("/identitytoolkit.googleapis.com/v1");
        secureTokenUrl = base + QStringLiteral("/securetoken.googleapis.com/v1");
    }
    const QString firestoreHost = env.value(QStringLiteral("FIRESTORE_EMULATOR_HOST"));
    if (!firestoreHost.isEmpty()) {
        firestoreEmulator = true;
        firestoreUrl = QStringLiteral("http://") + firestoreHost + QStringLiteral("/v1");
    }
    const QString functionsHost = env.value(QStringLiteral("FUNCTIONS_EMULATOR_HOST"));
    // Has to come before the functions address is built, which contains the project id. An id
    // already set by the file or the environment is kept.
    if ((authEmulator || firestoreEmulator || !functionsHost.isEmpty()) && projectId.isEmpty()) {
        projectId = kDefaultDemoProject;
    }
    // Replaces BREVOLA_FUNCTIONS_URL when both are set. Project and region are copied into the
    // address here, so changing those fields later does not move it.
    if (!functionsHost.isEmpty()) {
        // The Functions emulator serves "http://host:port/<project>/<region>/<name>".
        functionsUrl = QStringLiteral("http://") + functionsHost + QLatin1Char('/') + projectId +
                       QLatin1Char('/') + functionsRegion;
    }
    if (authEmulator && apiKey.isEmpty()) {
        apiKey = QStringLiteral("emulator-key");  // the emulator wants one, any will do
    }
}

CloudConfig CloudConfig::load(const QString& file, const QProcessEnvironment& env) {
    QByteArray content;
    QFile f(file);
    // A file that is absent is fine and leaves the content empty; one that exists but can't be
    // opened is an error, so that its settings are not silently ignored.
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("cannot read the cloud configuration " + file.toStdString());
        }
        content = f.readAll();
    }
    CloudConfig config = fromJson(content);
    config.applyEnvironment(env);
    return config;
}

}  // namespace brevola::cloud
