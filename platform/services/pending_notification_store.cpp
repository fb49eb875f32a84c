/*
 * Reads and writes the armed notifications as a JSON object with a "pending" list. load() runs on
 * the caller's thread and drops what it cannot interpret, while save() encodes on the caller's
 * thread and leaves the file work to a serial worker. encode() and entryFromJson() must agree on
 * the keys and types, or saved entries are skipped at the next load.
 */
#include "platform/services/pending_notification_store.h"

#include "base/async/worker.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace brevola {
namespace {

constexpr int kVersion = 1;

// Gives none unless the id, title, payload and instant have the right types. The body may be text,
// null or absent; the last two both become an unset body, while an empty text stays a set one.
std::optional<PendingNotification> entryFromJson(const QJsonValue& value) {
    if (!value.isObject()) {
        return std::nullopt;
    }
    const QJsonObject o = value.toObject();
    const QJsonValue id = o.value(QLatin1String("id"));
    const QJsonValue fireAt = o.value(QLatin1String("fireAt"));
    const QJsonValue title = o.value(QLatin1String("title"));
    const QJsonValue payload = o.value(QLatin1String("payload"));
    const QJsonValue body = o.value(QLatin1String("body"));
    if (!id.isDouble() || !fireAt.isDouble() || !title.isString() || !payload.isString() ||
        !(body.isString() || body.isNull() || body.isUndefined())) {
        return std::nullopt;
    }
    const double idValue = id.toDouble();
    // JSON numbers are doubles, so fractions are refused here: 1.5 becomes 1, which differs from
    // 1.5, while 7.0 passes as 7.
    if (idValue != static_cast<double>(static_cast<int>(idValue))) {
        return std::nullopt;
    }
    PendingNotification entry;
    entry.request.id = static_cast<int>(idValue);
    entry.request.title = title.toString();
    if (body.isString()) {
        entry.request.body = body.toString();
    }
    entry.request.payload = payload.toString();
    entry.fireAtSecsSinceEpoch = static_cast<qint64>(fireAt.toDouble());
    return entry;
}

}  // namespace

PendingNotificationStore::PendingNotificationStore(QString path) : _path(std::move(path)) {
    async::makeSerial(_writer);
}

PendingNotificationStore::~PendingNotificationStore() {
    // Writes already queued finish before the members go away.
    _writer.waitForDone();
}

QList<PendingNotification> PendingNotificationStore::load() {
    QFile file(_path);
    // A missing file is the normal first start and gives no warning.
    if (!file.exists()) {
        return {};
    }
    // A file that exists but cannot be opened stays where it is; only unreadable content is moved
    // aside below.
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "[notifications] cannot read" << _path << file.errorString();
        return {};
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    const QJsonValue list = doc.object().value(QLatin1String("pending"));
    if (error.error != QJsonParseError::NoError || !doc.isObject() || !list.isArray()) {
        // Keep the unreadable file for a look later rather than overwrite it silently.
        const QString aside = _path + QStringLiteral(".corrupt");
        // QFile::rename() does not overwrite, so an earlier .corrupt file has to go first.
        QFile::remove(aside);
        QFile::rename(_path, aside);
        qWarning().noquote() << "[notifications] unreadable store moved to" << aside;
        return {};
    }
    QList<PendingNotification> entries;
    for (const QJsonValue& value : list.toArray()) {
        if (auto entry = entryFromJson(value)) {
            entries.append(*entry);
        } else {
            qWarning().noquote() << "[notifications] skipped a malformed stored entry";
        }
    }
    return entries;
}

QByteArray PendingNotificationStore::encode(const QList<PendingNotification>& entries) {
    QJsonArray list;
    for (const PendingNotification& entry : entries) {
        QJsonObject o;
        o.insert(QLatin1String("id"), entry.request.id);
        o.insert(QLatin1String("title"), entry.request.title);
        o.insert(QLatin1String("body"), entry.request.body ? QJsonValue(*entry.request.body)
                                                           : QJsonValue(QJsonValue::Null));
        o.insert(QLatin1String("payload"), entry.request.payload);
        o.insert(QLatin1String("fireAt"), static_cast<double>(entry.fireAtSecsSinceEpoch));
        list.append(o);
    }
    QJsonObject root;
    root.insert(QLatin1String("version"), kVersion);
    root.insert(QLatin1String("pending"), list);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QCoro::Task<void> PendingNotificationStore::save(QList<PendingNotification> entries) {
    // Encoded before the write is queued, so the worker holds its own bytes and path and never
    // touches the caller's list or this object.
    QByteArray bytes = encode(entries);
    QString path = _path;
    auto write = [bytes = std::move(bytes), path = std::move(path)] {
        // QSaveFile does not create missing directories.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile file(path);
        // QSaveFile writes to a temporary file and commit() puts it in place of the old one. A
        // failed open, a short write or a failed commit leaves the previous store as it was and
        // reaches the awaiting caller as "store_failed".
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
            !file.commit()) {
            throw NotificationError(
                QStringLiteral("store_failed"),
                QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        }
    };
    QCoro::Task<void> writing = async::runOnWorker(&_writer, std::move(write));
    co_await std::move(writing);
}

}  // namespace brevola
