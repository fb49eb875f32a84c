#pragma once

#include "cloud/auth/auth_client.h"
#include "cloud/cloud_config.h"
#include "cloud/firestore/firestore_client.h"

#include <QNetworkAccessManager>
#include <QObject>

#include <qcoro/qcorotask.h>
#include <memory>
#include <optional>

namespace brevola {

// The document store's settings of the start-up step "firestoreSettings".
struct FirestoreSettings {
    bool persistenceEnabled = true;
    qint64 cacheSizeBytes = cloud::DocumentCache::kDefaultSizeBytes;
};

// The app's one set of cloud clients (the start-up step "firebase"): the configuration from
// "cloud.json" and the environment (the emulators included), the authentication client with
// the stored session and the document store client that calls with the user's ID token.
// Until the step has run, or when the configuration is unusable, there are no clients and
// the app works as a guest.
class CloudApp : public QObject {
    Q_OBJECT
public:
    static CloudApp& instance();

    // Reads the configuration, makes the clients and restores the stored session. Fails with
    // what is missing when the configuration cannot be used.
    QCoro::Task<void> initialize();
    // The same with a given configuration and secret store (tests, benchmarks).
    QCoro::Task<void> initialize(cloud::CloudConfig config,
                                 std::shared_ptr<cloud::SecretStore> secrets);

    bool isConfigured() const { return _auth != nullptr; }
    const cloud::CloudConfig& config() const { return _config; }
    cloud::AuthClient* auth() const { return _auth.get(); }
    cloud::FirestoreClient* firestore() const { return _firestore.get(); }
    QNetworkAccessManager* network() { return &_network; }
    // With persistence on, documents read by the shared items are kept in a cache of that
    // size in "firestore" under the application-support folder (documentCache()); off, none
    // is kept. Throws without clients (the step "firebase" failed or has not ended).
    void applyFirestoreSettings(FirestoreSettings settings);
    std::shared_ptr<cloud::DocumentCache> documentCache() const { return _documentCache; }
    // The signed-in user's id; none without a user or without clients.
    std::optional<QString> currentUid() const;

Q_SIGNALS:
    // The clients were made (after initialize).
    void configured();

private:
    cloud::CloudConfig _config;
    QNetworkAccessManager _network;
    std::unique_ptr<cloud::AuthClient> _auth;
    std::unique_ptr<cloud::FirestoreClient> _firestore;
    std::shared_ptr<cloud::DocumentCache> _documentCache;
};

}  // namespace brevola
