#pragma once
// The armed notifications kept in one small JSON file, so that they are still pending after a
// restart. Reads are synchronous (the file is small and read once); writes replace the file
// whole on one writer thread, in call order.

#include "platform/services/notifications.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QThreadPool>

namespace brevola {

class PendingNotificationStore {
public:
    static constexpr const char* kFileName = "notifications.json";

    explicit PendingNotificationStore(QString path);
    ~PendingNotificationStore();  // waits for the writes under way

    QString path() const { return _path; }

    // The stored entries; a missing file is empty. A file that is not ours (no JSON object
    // with a "pending" list) is moved aside to "<name>.corrupt" and reads empty; a malformed
    // entry is skipped.
    QList<PendingNotification> load();
    // Replaces the file with the entries (throws when it cannot be written).
    QCoro::Task<void> save(QList<PendingNotification> entries);

    static QByteArray encode(const QList<PendingNotification>& entries);

private:
    QString _path;
    QThreadPool _writer;
};

}  // namespace brevola
