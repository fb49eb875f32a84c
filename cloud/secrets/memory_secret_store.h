#pragma once

#include "cloud/secrets/secret_store.h"

#include <QHash>

namespace brevola::cloud {

// Keeps the entries in memory only: for tests and for a run that must leave nothing behind.
class MemorySecretStore : public SecretStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override {
        auto it = _entries.constFind(key);
        if (it == _entries.constEnd())
            co_return std::nullopt;
        co_return *it;
    }
    QCoro::Task<void> write(QString key, QString value) override {
        _entries.insert(key, value);
        co_return;
    }
    QCoro::Task<void> remove(QString key) override {
        _entries.remove(key);
        co_return;
    }

    const QHash<QString, QString>& entries() const { return _entries; }

private:
    QHash<QString, QString> _entries;
};

}  // namespace brevola::cloud
