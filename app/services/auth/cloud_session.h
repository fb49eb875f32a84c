#pragma once
// The program's connection to its cloud project: the configuration (cloud.json and the
// environment, emulators included), one network manager and the Authentication client over
// the secret store that keeps its refresh token. The synchronisation engine and the other
// cloud clients take the signed-in user from auth(): its authStateChanged signal and
// getIdToken().

#include "cloud/cloud_config.h"

#include <QObject>

#include <memory>

class QNetworkAccessManager;

namespace brevola {

namespace cloud {
class AuthClient;
class DocumentCache;
class SecretStore;
}  // namespace cloud

class CloudSession : public QObject {
    Q_OBJECT
public:
    CloudSession(cloud::CloudConfig config, std::shared_ptr<cloud::SecretStore> secrets,
                 QObject* parent = nullptr);
    // The clients of the program's cloud set-up (the start-up step that restores the stored
    // session), borrowed: they outlive this session.
    CloudSession(cloud::CloudConfig config, QNetworkAccessManager* network, cloud::AuthClient* auth,
                 QObject* parent = nullptr);
    ~CloudSession() override;

    const cloud::CloudConfig& config() const { return _config; }
    QNetworkAccessManager* network() const { return _network; }
    cloud::AuthClient* auth() const { return _auth; }
    // The cache of the documents the shared items read (none: every read asks the service).
    const std::shared_ptr<cloud::DocumentCache>& documentCache() const { return _documentCache; }
    void setDocumentCache(std::shared_ptr<cloud::DocumentCache> cache) {
        _documentCache = std::move(cache);
    }

private:
    cloud::CloudConfig _config;
    QNetworkAccessManager* _network;
    cloud::AuthClient* _auth;
    std::shared_ptr<cloud::DocumentCache> _documentCache;
};

}  // namespace brevola
