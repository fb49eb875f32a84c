#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace brevola::cloud {

// Where the cloud services are and who the app is to them. Nothing here is built in: the
// values come from "cloud.json" in the application-support folder and from the environment,
// so that no key or secret lives in the code and tests point every address at local peers.
struct CloudConfig {
    QString projectId;
    QString apiKey;  // the project's web API key
    QString oauthClientId;
    QString oauthClientSecret;  // empty for a client without one (PKCE only): none is sent
    QString functionsRegion = QStringLiteral("us-central1");
    QString functionsDomain = QStringLiteral("cloudfunctions.net");

    // Base addresses, without a trailing "/".
    QString identityToolkitUrl = QStringLiteral("https://identitytoolkit.googleapis.com/v1");
    QString secureTokenUrl = QStringLiteral("https://securetoken.googleapis.com/v1");
    QString firestoreUrl = QStringLiteral("https://firestore.googleapis.com/v1");
    QString functionsUrl;  // empty: "https://" + region + "-" + project + "." + domain
    // The desktop Google sign-in's authorisation (consent) and token endpoints.
    QString oauthAuthorizationUrl = QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth");
    QString oauthTokenUrl = QStringLiteral("https://oauth2.googleapis.com/token");
    QString databaseId = QStringLiteral("(default)");

    bool authEmulator = false;
    bool firestoreEmulator = false;

    // The "(default)" database's document root: "projects/P/databases/(default)/documents".
    QString documentsRoot() const;
    // The address of the HTTPS function `name`.
    QString functionUrl(const QString& name) const;
    // Empty when the configuration can be used, else what is missing or wrong.
    QString problem() const;

    // The file "cloud.json" in the application-support folder.
    static QString defaultFile();
    // Reads the file (a missing file is an empty configuration), then the environment:
    // BREVOLA_CLOUD_PROJECT_ID, BREVOLA_CLOUD_API_KEY, BREVOLA_OAUTH_CLIENT_ID,
    // BREVOLA_OAUTH_CLIENT_SECRET, BREVOLA_OAUTH_AUTHORIZATION_URL, BREVOLA_OAUTH_TOKEN_URL,
    // BREVOLA_FUNCTIONS_REGION, BREVOLA_FUNCTIONS_DOMAIN, BREVOLA_FUNCTIONS_URL, and the
    // emulator hosts FIREBASE_AUTH_EMULATOR_HOST, FIRESTORE_EMULATOR_HOST and
    // FUNCTIONS_EMULATOR_HOST ("host:port").
    // A file that is not a JSON object throws std::runtime_error.
    static CloudConfig load(
        const QString& file = defaultFile(),
        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
    // The same from JSON text (the file's content).
    static CloudConfig fromJson(const QByteArray& json);
    void applyEnvironment(const QProcessEnvironment& env);
};

}  // namespace brevola::cloud
