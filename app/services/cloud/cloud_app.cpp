/*
 * Sets up the app's cloud clients in a fixed order: configuration check, authentication client,
 * document client, signal, then the stored session. The document client asks the authentication
 * client for an ID token through a callback, so the two are made and replaced together. Cache
 * settings come in a separate call that needs the clients to exist.
 */
#include "services/cloud/cloud_app.h"

#include "base/standard_paths.h"
#include "cloud/secrets/fallback_secret_store.h"

#include <QDir>

#include <stdexcept>

namespace brevola {

CloudApp& CloudApp::instance() {
    static CloudApp* app = new CloudApp();  // lives as long as the process
    return *app;
}

QCoro::Task<void> CloudApp::initialize() {
    cloud::CloudConfig config = cloud::CloudConfig::load();
    auto initializing = initialize(std::move(config), cloud::FallbackSecretStore::standard());
    co_await initializing;
}

QCoro::Task<void> CloudApp::initialize(cloud::CloudConfig config,
                                       std::shared_ptr<cloud::SecretStore> secrets) {
    // Checked before a member changes, so an unusable configuration leaves earlier clients in
    // place.
    const QString problem = config.problem();
    if (!problem.isEmpty())
        throw std::runtime_error(problem.toStdString());
    _config = config;
    // The old document client's token callback holds a bare pointer to the old authentication
    // client, so it goes before the next line destroys that one.
    _firestore.reset();
    _auth = std::make_unique<cloud::AuthClient>(config, &_network, std::move(secrets));
    cloud::AuthClient* auth = _auth.get();
    auto token = [auth]() {
        return auth->getIdToken();
    };
    _firestore = std::make_unique<cloud::FirestoreClient>(config, &_network, token);
    // Sent before the session is restored: a directly connected slot may still get no user from
    // currentUid().
    Q_EMIT configured();
    auto restoring = auth->restoreSession();
    co_await restoring;
}

void CloudApp::applyFirestoreSettings(FirestoreSettings settings) {
    if (!isConfigured())
        throw std::runtime_error("no cloud app: the cloud client was not initialised");
    // Lets go of the earlier cache first; with persistence off, documentCache() then stays null.
    _documentCache.reset();
    if (settings.persistenceEnabled) {
        _documentCache = std::make_shared<cloud::DocumentCache>(
            QDir(StandardPaths::applicationSupport()).filePath(QStringLiteral("firestore")),
            settings.cacheSizeBytes);
    }
}

std::optional<QString> CloudApp::currentUid() const {
    if (!_auth)
        return std::nullopt;
    const std::optional<cloud::AuthUser> user = _auth->currentUser();
    if (!user)
        return std::nullopt;
    return user->uid;
}

}  // namespace brevola
