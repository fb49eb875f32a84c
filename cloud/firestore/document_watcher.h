#pragma once

#include "base/scheduler.h"
#include "cloud/firestore/document_snapshot.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace brevola::cloud {

class FirestoreClient;

// Watches one document by reading it every interval (REST has no live listener). The first
// read reports the document as it is, later reads only when its update time, existence or
// fields differ. Snapshots come from the server, never from a cache, and carry no pending
// local writes. A failed read is reported and the watch goes on; the owner decides whether
// to stop. A tick during a read is skipped.
class DocumentWatcher : public QObject {
    Q_OBJECT
public:
    // The tick goes through the scheduler seam (tests advance a fake one).
    DocumentWatcher(FirestoreClient* client, QString path,
                    std::chrono::milliseconds interval = std::chrono::seconds(5),
                    QObject* parent = nullptr);

    void start();  // reads at once, then on every tick
    void stop();   // a read under way is then not reported
    bool isWatching() const { return _watching; }
    QString path() const { return _path; }

Q_SIGNALS:
    void changed(const brevola::cloud::DocumentSnapshot& snapshot);
    void failed(const QString& code, const QString& message);
    // After every finished read, whether it changed anything or not.
    void polled();

private:
    void poll();
    static QCoro::Task<void> pollOnce(QPointer<DocumentWatcher> self, std::uint64_t run);

    QPointer<FirestoreClient> _client;
    QString _path;
    std::chrono::milliseconds _interval;
    Timer _timer;
    bool _watching = false;
    bool _reading = false;
    std::uint64_t _run = 0;  // raised by start and stop: a read of an older run is dropped
    std::optional<DocumentSnapshot> _last;
};

}  // namespace brevola::cloud
