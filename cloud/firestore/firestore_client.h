#pragma once

#include "cloud/cloud_config.h"
#include "cloud/firestore/document_cache.h"
#include "cloud/firestore/document_snapshot.h"
#include "cloud/firestore/firestore_query.h"
#include "cloud/firestore/firestore_write.h"
#include "cloud/net/json_http.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace brevola::cloud {

struct WriteResult {
    std::optional<Timestamp> updateTime;  // none for a delete of a missing document
    FirestoreArray transformResults;      // the server times, in the write's transform order
};

struct CommitResult {
    Timestamp commitTime;
    QList<WriteResult> writeResults;
};

// Cloud Firestore over its REST API v1. Every call reads from the server and throws CloudError with
// the service's status name ("NOT_FOUND", "PERMISSION_DENIED", "ABORTED", "UNAVAILABLE" when no
// answer came). Time limits are the caller's (async::withTimeout); a transfer without progress
// gives up after 60 seconds. A transaction is the id from beginTransaction, passed to the reads and
// to commit; an empty one means none.
//
// With a document cache, what is read outside a transaction is kept in it (a document read
// as missing, or deleted by a commit, is dropped), and a read that gets no answer from the
// service is answered from it when it holds the document or the query's last answer.
class FirestoreClient : public QObject {
    Q_OBJECT
public:
    // Gives the bearer token for a call (the signed-in user's ID token), or an empty text to
    // call without one.
    using TokenSource = std::function<QCoro::Task<QString>()>;

    FirestoreClient(CloudConfig config, QNetworkAccessManager* network, TokenSource token,
                    QObject* parent = nullptr);

    // A missing document gives a snapshot with exists false.
    QCoro::Task<DocumentSnapshot> getDocument(QString path, QString transaction = {});
    // The documents in the order asked; missing ones with exists false.
    QCoro::Task<QList<DocumentSnapshot>> batchGet(QStringList paths, QString transaction = {});
    QCoro::Task<QList<DocumentSnapshot>> runQuery(Query query, QString transaction = {});

    QCoro::Task<QString> beginTransaction(bool readOnly = false);
    // All writes are applied together or none is.
    QCoro::Task<CommitResult> commit(QList<Write> writes, QString transaction = {});
    QCoro::Task<void> rollback(QString transaction);

    const CloudConfig& config() const { return _config; }
    // `scope` keeps this client's part of a shared cache apart (the signed-in user's id: one
    // account never reads what another one read).
    void setCache(std::shared_ptr<DocumentCache> cache, QString scope = {}) {
        _cache = std::move(cache);
        _cacheScope = std::move(scope);
    }
    const std::shared_ptr<DocumentCache>& cache() const { return _cache; }

private:
    QCoro::Task<net::HttpReply> call(net::Method method, QString url, QJsonObject body);
    QString documentsUrl() const;

    CloudConfig _config;
    QPointer<QNetworkAccessManager> _network;
    TokenSource _token;
    std::shared_ptr<DocumentCache> _cache;
    QString _cacheScope;
};

}  // namespace brevola::cloud
