/*
 * Keeps secrets as string members of one JSON object in a file. The object is loaded afresh for
 * each operation and, when changed, saved whole; nothing is cached between calls. Between load and
 * save the coroutines do not suspend, so calls on one thread cannot interleave and lose an entry.
 */
#include "cloud/secrets/file_secret_store.h"

#include "base/standard_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include <stdexcept>

namespace brevola::cloud {
namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// Qt adds the "user" bits for the current user; the mode itself is owner, group and other.
constexpr QFileDevice::Permissions kModeBits = QFileDevice::Permissions::fromInt(0x7077);
constexpr QFileDevice::Permissions kOwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Builds the exception but leaves the throw to the caller.
std::runtime_error failure(const QString& what, const QString& path) {
    return std::runtime_error(QString(what + QStringLiteral(" ") + path).toStdString());
}

}  // namespace

FileSecretStore::FileSecretStore(QString filePath) : _path(std::move(filePath)) {}

QString FileSecretStore::defaultPath() {
    return QDir(StandardPaths::applicationSupport())
        .filePath(QStringLiteral("secrets/secrets.json"));
}

QJsonObject FileSecretStore::load() const {
    QFile file(_path);
    // No file yet means an empty store, not a failure.
    if (!file.exists()) {
        return {};
    }
    // The mask drops the user bits before comparing. Mode 0600 may read as 0x6600 and becomes
    // 0x6000, equal to kOwnerOnly; 0644 reads as 0x6644, becomes 0x6044 and is narrowed.
    if ((file.permissions() & kModeBits) != kOwnerOnly && !file.setPermissions(kOwnerOnly)) {
        throw failure(QStringLiteral("cannot restrict the rights of"), _path);
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw failure(QStringLiteral("cannot read"), _path);
    }
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject()) {
        // A damaged file holds nothing usable; the next write replaces it.
        return {};
    }
    return doc.object();
}

void FileSecretStore::save(const QJsonObject& entries) const {
    const QString folder = QFileInfo(_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        throw failure(QStringLiteral("cannot create"), folder);
    }
    // mkpath also succeeds for a folder that already exists, so the rights are set at every save
    // and not only at creation.
    QFile::setPermissions(folder, kOwnerFolder);
    QSaveFile file(_path);
    // The temporary file gets the rights before any byte is in it.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kOwnerOnly)) {
        throw failure(QStringLiteral("cannot write"), _path);
    }
    file.write(QJsonDocument(entries).toJson(QJsonDocument::Compact));
    // A write that failed above makes commit return false too, and the old file then stays in
    // place.
    if (!file.commit()) {
        throw failure(QStringLiteral("cannot write"), _path);
    }
}

QCoro::Task<std::optional<QString>> FileSecretStore::read(QString key) {
    const QJsonValue value = load().value(key);
    // A missing key gives Undefined, so it ends here together with values that are not strings.
    if (!value.isString()) {
        co_return std::nullopt;
    }
    co_return value.toString();
}

QCoro::Task<void> FileSecretStore::write(QString key, QString value) {
    QJsonObject entries = load();
    entries.insert(key, value);
    save(entries);
    // Without a co_return or co_await the function would not be a coroutine.
    co_return;
}

QCoro::Task<void> FileSecretStore::remove(QString key) {
    QJsonObject entries = load();
    // Nothing to remove means no save, so no file or folder is created for it.
    if (!entries.contains(key)) {
        co_return;
    }
    entries.remove(key);
    save(entries);
}

}  // namespace brevola::cloud
