#pragma once

#include "cloud/secrets/secret_store.h"

#include <QJsonObject>
#include <QString>

namespace brevola::cloud {

// The store where no keyring answers (a desktop without a secret service, a headless
// machine): one JSON file readable and writable by its owner only (0600), in a folder that
// only the owner can enter, written whole through a temporary file so that a crash leaves the
// old or the new content. A file found with wider rights is narrowed before it is read.
class FileSecretStore : public SecretStore {
public:
    explicit FileSecretStore(QString filePath);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

    QString filePath() const { return _path; }
    // "secrets.json" in the folder "secrets" under the application-support folder.
    static QString defaultPath();

private:
    QJsonObject load() const;
    void save(const QJsonObject& entries) const;

    QString _path;
};

}  // namespace brevola::cloud
