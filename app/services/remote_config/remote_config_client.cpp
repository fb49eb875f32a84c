/*
 * Keeps a map of text values in memory, backed by one JSON file. The constructor loads the map
 * once, getString then answers from memory, and storeFetched writes the file before it replaces
 * the map. The process-wide client lives in a slot that instance() fills on demand and
 * setInstance() can swap.
 */
#include "services/remote_config/remote_config_client.h"

#include "base/async/worker.h"
#include "base/standard_paths.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QThreadPool>

#include <stdexcept>

namespace brevola {

namespace {
// A function-local static, so the slot is constructed on first use and does not depend on
// initialisation order across source files.
std::shared_ptr<RemoteConfigClient>& slot() {
    static std::shared_ptr<RemoteConfigClient> client;
    return client;
}
}  // namespace

RemoteConfigClient::RemoteConfigClient(QString folder) {
    if (folder.isEmpty()) {
        folder = StandardPaths::applicationSupport();
    }
    _path = folder + QLatin1Char('/') + QLatin1String(kFileName);
    QFile file(_path);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    // Malformed JSON, or a "values" entry that is not an object, gives an empty object here, so
    // the loop below does nothing.
    const QJsonObject values =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("values")).toObject();
    for (auto it = values.begin(); it != values.end(); ++it) {
        // A value of another type is dropped rather than converted: {"a": "1", "b": 2} loads just
        // "a".
        if (it.value().isString()) {
            _values.insert(it.key(), it.value().toString());
        }
    }
}

QString RemoteConfigClient::getString(const QString& key) const {
    return _values.value(key);
}

// Replaces the whole set, so a key absent from the argument is gone afterwards. The map in memory
// changes after the awaited write has returned without an exception, which keeps getString on the
// old values when the write fails.
QCoro::Task<void> RemoteConfigClient::storeFetched(QHash<QString, QString> values) {
    QJsonObject object;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        object.insert(it.key(), it.value());
    }
    const QByteArray bytes =
        QJsonDocument(QJsonObject{{QStringLiteral("values"), object}}).toJson();
    // The worker gets its own copies of the bytes and the path, so it does not touch this object.
    const QString path = _path;
    auto write = [bytes, path] {
        QSaveFile out(path);
        // QSaveFile replaces the target in commit(); a failed open, a short write or a failed
        // commit leaves the earlier file in place.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
            throw std::runtime_error("cannot store the remote configuration: " +
                                     out.errorString().toStdString());
        }
    };
    co_await async::runOnWorker(QThreadPool::globalInstance(), std::move(write));
    _values = std::move(values);
}

std::shared_ptr<RemoteConfigClient> RemoteConfigClient::instance() {
    if (!slot()) {
        slot() = std::make_shared<RemoteConfigClient>();
    }
    return slot();
}

// After a null pointer is set, the next instance() call makes a fresh client, which reads the file
// again.
void RemoteConfigClient::setInstance(std::shared_ptr<RemoteConfigClient> client) {
    slot() = std::move(client);
}

}  // namespace brevola
