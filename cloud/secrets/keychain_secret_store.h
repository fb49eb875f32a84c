#pragma once

#include "cloud/secrets/secret_store.h"

#include <stdexcept>

namespace brevola::cloud {

// The desktop's keyring through qtkeychain (the secret service on Linux).
class KeychainSecretStore : public SecretStore {
public:
    // Entries are kept under the service name, one per key.
    explicit KeychainSecretStore(QString service = QStringLiteral("Brevola"));

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

private:
    QString _service;
};

// Thrown when there is no keyring to ask (or it refused to answer).
class KeychainUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace brevola::cloud
