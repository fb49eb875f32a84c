/*
 * Polls one document on a timer and signals when it differs from the last one seen. Every start
 * and stop raises a run number; each read carries the number it began with, and its result is
 * dropped if that has changed meanwhile.
 */
#include "cloud/firestore/document_watcher.h"

#include "base/async/fire_and_forget.h"
#include "cloud/cloud_error.h"
#include "cloud/firestore/firestore_client.h"

namespace brevola::cloud {

DocumentWatcher::DocumentWatcher(FirestoreClient* client, QString path,
                                 std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent), _client(client), _path(std::move(path)), _interval(interval) {
    connect(&_timer, &Timer::timeout, this, &DocumentWatcher::poll);
}

void DocumentWatcher::start() {
    if (_watching)
        return;
    _watching = true;
    ++_run;
    // A read from an older run may still be under way, but it will not clear this flag, so the new
    // run starts with its own.
    _reading = false;
    // Forgetting the last snapshot makes the first read after a restart report again, even if
    // nothing changed.
    _last.reset();
    _timer.start(_interval);
    poll();
}

void DocumentWatcher::stop() {
    _watching = false;
    ++_run;
    _reading = false;
    _timer.stop();
}

void DocumentWatcher::poll() {
    if (!_watching || _reading || !_client)
        return;
    _reading = true;
    async::fireAndForget(pollOnce(QPointer<DocumentWatcher>(this), _run),
                         QStringLiteral("document watch"));
}

QCoro::Task<void> DocumentWatcher::pollOnce(QPointer<DocumentWatcher> self, std::uint64_t run) {
    std::optional<DocumentSnapshot> snapshot;
    QString code;
    QString message;
    try {
        auto reading = self->_client->getDocument(self->_path);
        snapshot = co_await reading;
    } catch (const CloudError& error) {
        code = error.code();
        message = error.message();
    } catch (const std::exception& error) {
        code = QStringLiteral("UNKNOWN");
        message = QString::fromUtf8(error.what());
    }
    // The watcher may have been destroyed or restarted during the read. A late result of run 1
    // must not clear the flag that now belongs to run 3.
    if (!self || self->_run != run)
        co_return;
    self->_reading = false;
    if (!snapshot) {
        Q_EMIT self->failed(code, message);
    } else if (!self->_last || self->_last->exists != snapshot->exists ||
               self->_last->updateTime != snapshot->updateTime ||
               self->_last->data != snapshot->data) {
        self->_last = snapshot;
        Q_EMIT self->changed(*snapshot);
    }
    // A slot of the signals above may have deleted the watcher.
    if (self)
        Q_EMIT self->polled();
}

}  // namespace brevola::cloud
