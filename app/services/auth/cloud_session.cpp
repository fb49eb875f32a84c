#include "services/auth/cloud_session.h"

#include "cloud/auth/auth_client.h"
#include "cloud/secrets/fallback_secret_store.h"
#include "services/debug_console.h"

#include <QNetworkAccessManager>

#include <exception>

namespace brevola {

CloudSession::CloudSession(cloud::CloudConfig config, std::shared_ptr<cloud::SecretStore> secrets,
                           QObject* parent)
    : QObject(parent),
      _config(std::move(config)),
      _network(new QNetworkAccessManager(this)),
      _auth(new cloud::AuthClient(_config, _network, std::move(secrets), this)) {}

CloudSession::~CloudSession() = default;

std::shared_ptr<CloudSession> CloudSession::standard() {
    cloud::CloudConfig config;
    try {
        config = cloud::CloudConfig::load();
    } catch (const std::exception& error) {
        debugPrint(QStringLiteral("[cloud] configuration unreadable: ") +
                   QString::fromUtf8(error.what()));
        return nullptr;
    }
    if (const QString problem = config.problem(); !problem.isEmpty()) {
        debugPrint(QStringLiteral("[cloud] no cloud services: ") + problem);
        return nullptr;
    }
    return std::make_shared<CloudSession>(std::move(config),
                                          cloud::FallbackSecretStore::standard());
}

}  // namespace brevola
