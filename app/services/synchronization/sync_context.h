#pragma once

#include "base/async/timeout.h"
#include "cloud/firestore/firestore_client.h"
#include "platform/database/sql_database.h"

#include <QPointer>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace brevola {

class SharedPreferencesService;

// What one synchronisation pass works with: the account, this device, the local database,
// the preferences and the cloud client. A cheap value, handed to the pass's coroutines.
struct SyncContext {
    QPointer<cloud::FirestoreClient> firestore;
    std::shared_ptr<SharedPreferencesService> prefs;
    SqlDatabase db;
    QString uid;
    QString deviceId;
    // Every cloud wait of a pass: metadata reads, pages, the push transaction.
    std::chrono::milliseconds cloudLimit{30000};
    // Told which tables' local rows changed, as soon as they are written (also when the pass
    // fails later, so that the app shows what was stored).
    std::function<void(const QSet<QString>&)> announce;

    void tell(const QSet<QString>& tables) const {
        if (announce && !tables.isEmpty())
            announce(tables);
    }

    QString metaPath() const { return QStringLiteral("sync/") + uid; }
    QString collectionPath(const QString& table) const {
        return metaPath() + QLatin1Char('/') + table;
    }
    cloud::FirestoreClient& cloud() const;
};

// Thrown when the cloud client is gone (the program is ending) in the middle of a pass.
class SyncAborted : public std::runtime_error {
public:
    SyncAborted() : std::runtime_error("the cloud client is gone") {}
};

inline cloud::FirestoreClient& SyncContext::cloud() const {
    if (!firestore)
        throw SyncAborted();
    return *firestore;
}

// The metadata document `sync/{uid}` from the server, within the pass's limit.
QCoro::Task<cloud::DocumentSnapshot> readSyncMeta(SyncContext ctx);

// The newest push (ms) of any device but `deviceId` that the metadata names, none when it
// names none: each device's own stamp, and the last pusher's when that is another device.
std::optional<qint64> newestForeignChange(const cloud::DocumentSnapshot& meta,
                                          const QString& deviceId);

}  // namespace brevola
