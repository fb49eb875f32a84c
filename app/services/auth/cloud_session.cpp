/*
 * Sets up the session's network manager and authentication client, either creating both as its own
 * children or borrowing existing ones.
 */
#include "services/auth/cloud_session.h"

#include "cloud/auth/auth_client.h"

#include <QNetworkAccessManager>

namespace brevola {

// Members are initialised in declaration order, and the client needs _config and _network, so
// _auth must stay declared after them.
CloudSession::CloudSession(cloud::CloudConfig config, std::shared_ptr<cloud::SecretStore> secrets,
                           QObject* parent)
    : QObject(parent),
      _config(std::move(config)),
      _network(new QNetworkAccessManager(this)),
      _auth(new cloud::AuthClient(_config, _network, std::move(secrets), this)) {}

CloudSession::CloudSession(cloud::CloudConfig config, QNetworkAccessManager* network,
                           cloud::AuthClient* auth, QObject* parent)
    : QObject(parent), _config(std::move(config)), _network(network), _auth(auth) {}

CloudSession::~CloudSession() = default;

}  // namespace brevola
