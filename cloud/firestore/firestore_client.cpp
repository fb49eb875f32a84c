/*
 * Talks to Cloud Firestore over REST: single and batch reads, queries, and transactions with
 * begin, commit and rollback. Requests go through one method that adds the token, and each caller
 * then checks the reply and decodes it. When a cache is set, reads outside a transaction store
 * what the server sent and fall back to it only if no answer came. Methods copy the root, cache
 * and keys they need before they wait, since the client may be gone or have changed its scope by
 * the time the reply arrives.
 */
#include "cloud/firestore/firestore_client.h"

#include "cloud/cloud_error.h"
#include "cloud/firestore/firestore_codec.h"
#include "cloud/firestore/firestore_path.h"

#include <QJsonArray>
#include <QJsonObject>

namespace brevola::cloud {
namespace {

// The service's error in a reply ({"error": {...}} or, for streamed answers, [{"error": ...}]).
[[noreturn]] void throwReplyError(const net::HttpReply& reply) {
    // No reply means there is no body to read, so the transport's own error text is used.
    if (reply.noAnswer()) {
        throw CloudError(QStringLiteral("UNAVAILABLE"), reply.errorText);
    }
    const QJsonDocument doc = reply.json();
    QJsonObject error = doc.object().value(QStringLiteral("error")).toObject();
    if (doc.isArray()) {
        error = doc.array().first().toObject().value(QStringLiteral("error")).toObject();
    }
    QString status = error.value(QStringLiteral("status")).toString();
    // A body without a status, such as a proxy's error page, still gets a code: HTTP status 502
    // becomes "HTTP_502".
    if (status.isEmpty()) {
        status = QStringLiteral("HTTP_") + QString::number(reply.status);
    }
    throw CloudError(status, error.value(QStringLiteral("message")).toString(), reply.status);
}

// A document's or query's key in the cache, within the client's part of it.
QString cacheKey(const QString& scope, const QString& key) {
    // The line break divides scope and key, so the same path is stored separately for each scope.
    // Without a scope the key is used as it is.
    return scope.isEmpty() ? key : scope + QLatin1Char('\n') + key;
}
QStringList cacheKeys(const QString& scope, const QStringList& keys) {
    QStringList out;
    for (const QString& k : keys) out << cacheKey(scope, k);
    return out;
}

// The documents asked for, all of them from the cache (a missing one is not known to be
// missing), else none.
QCoro::Task<std::optional<QList<DocumentSnapshot>>> cachedDocuments(
    std::shared_ptr<DocumentCache> cache, QStringList paths, QString root) {
    QList<DocumentSnapshot> out;
    for (const QString& path : paths) {
        auto looking = cache->document(path);
        const std::optional<QJsonObject> kept = co_await std::move(looking);
        // One gap voids the whole answer: with three paths and the second not kept, the result is
        // none, and the caller reports the failure instead of a partial list.
        if (!kept)
            co_return std::nullopt;
        out.append(firestore_codec::decodeDocument(*kept, root));
    }
    co_return out;
}

bool ok(const net::HttpReply& reply) {
    return reply.status >= 200 && reply.status < 300;
}

QJsonObject withTransaction(QJsonObject body, const QString& transaction) {
    // An empty id means no transaction, and the field is left out of the body altogether.
    if (!transaction.isEmpty())
        body.insert(QStringLiteral("transaction"), transaction);
    return body;
}

}  // namespace

FirestoreClient::FirestoreClient(CloudConfig config, QNetworkAccessManager* network,
                                 TokenSource token, QObject* parent)
    : QObject(parent), _config(std::move(config)), _network(network), _token(std::move(token)) {}

QString FirestoreClient::documentsUrl() const {
    return _config.firestoreUrl + QLatin1Char('/') + _config.documentsRoot();
}

QCoro::Task<net::HttpReply> FirestoreClient::call(net::Method method, QString url,
                                                  QJsonObject body) {
    // Fetching the token may take a while, and the client can be destroyed in that time; this
    // pointer turns null then, where `this` would dangle.
    QPointer<FirestoreClient> self(this);
    QString token;
    // Asked for on each request, so a renewed token is picked up without any change here. A
    // failure of the source passes on to the caller.
    if (_token) {
        auto fetching = _token();
        token = co_await fetching;
    }
    // Checked after the wait and before any member is used again. The network manager is not owned
    // here and may go first.
    if (!self || !self->_network) {
        throw CloudError(QStringLiteral("CANCELLED"), QStringLiteral("the client is gone"));
    }
    QNetworkRequest request = net::jsonRequest(url);
    // An empty token sends the request without the header.
    if (!token.isEmpty()) {
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    }
    // Only a POST carries the body; for other methods the argument is ignored.
    const QByteArray payload = method == net::Method::post
                                   ? QJsonDocument(body).toJson(QJsonDocument::Compact)
                                   : QByteArray();
    auto sending = net::send(self->_network, request, method, payload);
    net::HttpReply reply = co_await sending;
    co_return reply;
}

QCoro::Task<DocumentSnapshot> FirestoreClient::getDocument(QString path, QString transaction) {
    // Refused before anything is sent, as an error of the caller and not of the service.
    if (!firestore_path::isDocumentPath(path)) {
        throw std::invalid_argument("not a document path: " + path.toStdString());
    }
    if (!transaction.isEmpty()) {
        // Inside a transaction through batchGet: the emulator never answers a GET that
        // names one, and the service treats both alike.
        auto reading = batchGet({path}, transaction);
        const QList<DocumentSnapshot> docs = co_await reading;
        // The batch result has one entry for each path asked for, so a first element exists even
        // when the document does not.
        co_return docs.first();
    }
    const QString url = documentsUrl() + QLatin1Char('/') + firestore_path::urlEncoded(path);
    const QString root = _config.documentsRoot();
    // Together with the key this fixes where the answer is stored: if the scope changes during the
    // request, the document still lands in the part it was asked for.
    const std::shared_ptr<DocumentCache> cache = _cache;
    const QString key = cacheKey(_cacheScope, path);
    auto reading = call(net::Method::get, url, {});
    const net::HttpReply reply = co_await reading;
    // A 404 means an absent document only if the service itself says NOT_FOUND. Another 404, for
    // instance from a wrong address, goes on to the error below.
    if (reply.status == 404) {
        const QString status = reply.json()
                                   .object()
                                   .value(QStringLiteral("error"))
                                   .toObject()
                                   .value(QStringLiteral("status"))
                                   .toString();
        if (status == QLatin1String("NOT_FOUND")) {
            // Otherwise a later read without a connection would bring the deleted document back.
            if (cache) {
                auto forgetting = cache->forget({key});
                co_await std::move(forgetting);
            }
            DocumentSnapshot missing;
            missing.path = path;
            co_return missing;
        }
    }
    // The cache answers only for silence. A reply such as 403 is a real answer and is thrown, even
    // if an older copy is kept.
    if (reply.noAnswer() && cache) {
        auto looking = cache->document(key);
        const std::optional<QJsonObject> kept = co_await std::move(looking);
        if (kept)
            co_return firestore_codec::decodeDocument(*kept, root);
    }
    if (!ok(reply))
        throwReplyError(reply);
    const QJsonObject json = reply.json().object();
    DocumentSnapshot doc = firestore_codec::decodeDocument(json, root);
    if (cache) {
        // The JSON is kept as it came and decoded again when it is read from the cache.
        auto keeping = cache->keep({{key, json}});
        co_await std::move(keeping);
    }
    co_return doc;
}

QCoro::Task<QList<DocumentSnapshot>> FirestoreClient::batchGet(QStringList paths,
                                                               QString transaction) {
    const QString root = _config.documentsRoot();
    QJsonArray names;
    for (const QString& p : paths) {
        if (!firestore_path::isDocumentPath(p)) {
            throw std::invalid_argument("not a document path: " + p.toStdString());
        }
        names.append(firestore_path::resourceName(root, p));
    }
    // One slot for each path, filled in the caller's order further down.
    QList<DocumentSnapshot> out(paths.size());
    // Nothing to ask, so no request is sent.
    if (paths.isEmpty())
        co_return out;
    const QJsonObject body =
        withTransaction(QJsonObject{{QStringLiteral("documents"), names}}, transaction);
    // Inside a transaction the cache is neither read nor filled: such reads must show the server's
    // state.
    const std::shared_ptr<DocumentCache> cache = transaction.isEmpty() ? _cache : nullptr;
    const QString scope = _cacheScope;
    auto reading = call(net::Method::post, documentsUrl() + QStringLiteral(":batchGet"), body);
    const net::HttpReply reply = co_await reading;
    if (reply.noAnswer() && cache) {
        auto looking = cachedDocuments(cache, cacheKeys(scope, paths), root);
        std::optional<QList<DocumentSnapshot>> kept = co_await std::move(looking);
        if (kept)
            co_return *kept;
    }
    if (!ok(reply))
        throwReplyError(reply);
    // Collected by path because the service may return documents in another order than asked.
    QHash<QString, DocumentSnapshot> byPath;
    QList<CachedDocument> found;
    for (const QJsonValue& item : reply.json().array()) {
        const QJsonObject o = item.toObject();
        if (o.contains(QStringLiteral("found"))) {
            const QJsonObject json = o.value(QStringLiteral("found")).toObject();
            DocumentSnapshot doc = firestore_codec::decodeDocument(json, root);
            found.append({cacheKey(scope, doc.path), json});
            byPath.insert(doc.path, doc);
        }
    }
    QStringList missing;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // Asked for "a/1" and "a/2" with only "a/2" found, slot 0 keeps its path with exists false
        // and slot 1 gets the document. A path given twice fills both slots.
        auto it = byPath.constFind(paths[i]);
        if (it != byPath.constEnd()) {
            out[i] = *it;
        } else {
            out[i].path = paths[i];
            missing.append(cacheKey(scope, paths[i]));
        }
    }
    // What was found replaces the older copies, and the paths not found are dropped from the
    // cache.
    if (cache) {
        auto keeping = cache->keep(std::move(found));
        co_await std::move(keeping);
        auto forgetting = cache->forget(std::move(missing));
        co_await std::move(forgetting);
    }
    co_return out;
}

QCoro::Task<QList<DocumentSnapshot>> FirestoreClient::runQuery(Query query, QString transaction) {
    const QString root = _config.documentsRoot();
    // An empty parent queries a collection at the top level; otherwise the parent document becomes
    // part of the address.
    const QString parent = query.parentPath();
    const QString url =
        documentsUrl() +
        (parent.isEmpty() ? QString() : QLatin1Char('/') + firestore_path::urlEncoded(parent)) +
        QStringLiteral(":runQuery");
    const QJsonObject body = withTransaction(
        QJsonObject{{QStringLiteral("structuredQuery"), query.toStructuredQuery(root)}},
        transaction);
    const std::shared_ptr<DocumentCache> cache = transaction.isEmpty() ? _cache : nullptr;
    // The query as asked, for the cache: its parent document and the request's body (not the
    // service's address, which may differ between runs).
    const QString scope = _cacheScope;
    // QJsonObject keeps its keys sorted, so the same query gives the same text on every run and
    // finds its earlier answer.
    const QString key =
        cacheKey(scope, parent + QLatin1Char(' ') +
                            QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)));
    auto querying = call(net::Method::post, url, body);
    const net::HttpReply reply = co_await querying;
    if (reply.noAnswer() && cache) {
        auto looking = cache->query(key);
        const std::optional<QList<QJsonObject>> kept = co_await std::move(looking);
        // A kept answer may be an empty list, which is returned as such. Only a query that was
        // never kept goes on to the error.
        if (kept) {
            QList<DocumentSnapshot> out;
            for (const QJsonObject& json : *kept)
                out.append(firestore_codec::decodeDocument(json, root));
            co_return out;
        }
    }
    if (!ok(reply))
        throwReplyError(reply);
    const QJsonDocument doc = reply.json();
    // Without this check an unreadable body would pass for a query with no results and be stored
    // as one.
    if (!doc.isArray()) {
        throw CloudError(QStringLiteral("INTERNAL"), QStringLiteral("runQuery: unreadable reply"),
                         reply.status);
    }
    QList<DocumentSnapshot> out;
    QList<CachedDocument> found;
    for (const QJsonValue& item : doc.array()) {
        const QJsonObject o = item.toObject();
        // An error can arrive inside an array whose HTTP status is 2xx. Throwing here leaves the
        // cached answer as it was.
        if (o.contains(QStringLiteral("error")))
            throwReplyError(reply);
        // Items without a document, such as one that carries only a read time, add nothing; a
        // query without matches ends with an empty list.
        if (o.contains(QStringLiteral("document"))) {
            const QJsonObject json = o.value(QStringLiteral("document")).toObject();
            out.append(firestore_codec::decodeDocument(json, root));
            found.append({cacheKey(scope, out.constLast().path), json});
        }
    }
    if (cache) {
        // The order of the list is the order of the results. An empty list is stored too, so that
        // "no matches" can also be answered without a connection.
        auto keeping = cache->keepQuery(key, std::move(found));
        co_await std::move(keeping);
    }
    co_return out;
}

QCoro::Task<QString> FirestoreClient::beginTransaction(bool readOnly) {
    // The mode is told by which key is present; its value is an empty object in both cases.
    const QJsonObject options{
        {readOnly ? QStringLiteral("readOnly") : QStringLiteral("readWrite"), QJsonObject{}}};
    const QJsonObject body{{QStringLiteral("options"), options}};
    auto beginning =
        call(net::Method::post, documentsUrl() + QStringLiteral(":beginTransaction"), body);
    const net::HttpReply reply = co_await beginning;
    if (!ok(reply))
        throwReplyError(reply);
    // The id to pass to the reads, the commit or the rollback that belong to this transaction.
    co_return reply.json().object().value(QStringLiteral("transaction")).toString();
}

QCoro::Task<CommitResult> FirestoreClient::commit(QList<Write> writes, QString transaction) {
    const QString root = _config.documentsRoot();
    QJsonArray list;
    for (const Write& w : writes) list.append(w.toJson(root));
    const QJsonObject body =
        withTransaction(QJsonObject{{QStringLiteral("writes"), list}}, transaction);
    // Keys are built before the request, with the scope that holds now. Only removed documents are
    // collected.
    QStringList deleted;
    for (const Write& w : writes) {
        if (w.kind == Write::Kind::remove)
            deleted.append(cacheKey(_cacheScope, w.path));
    }
    // Unlike the reads, a commit in a transaction uses the cache as well: once it succeeds, its
    // deletions are final.
    const std::shared_ptr<DocumentCache> cache = _cache;
    auto committing = call(net::Method::post, documentsUrl() + QStringLiteral(":commit"), body);
    const net::HttpReply reply = co_await committing;
    if (!ok(reply))
        throwReplyError(reply);
    // Runs only after a successful reply, so a refused commit drops nothing from the cache.
    if (cache && !deleted.isEmpty()) {
        auto forgetting = cache->forget(std::move(deleted));
        co_await std::move(forgetting);
    }
    const QJsonObject o = reply.json().object();
    CommitResult result;
    result.commitTime = Timestamp::parse(o.value(QStringLiteral("commitTime")).toString());
    // The service lists one result for each write, in the order of the writes, so callers can
    // match them by index.
    for (const QJsonValue& item : o.value(QStringLiteral("writeResults")).toArray()) {
        const QJsonObject r = item.toObject();
        WriteResult wr;
        // The service may leave this time out, and the field then keeps its default.
        if (r.contains(QStringLiteral("updateTime"))) {
            wr.updateTime = Timestamp::parse(r.value(QStringLiteral("updateTime")).toString());
        }
        for (const QJsonValue& t : r.value(QStringLiteral("transformResults")).toArray()) {
            wr.transformResults.append(firestore_codec::decodeValue(t.toObject(), root));
        }
        result.writeResults.append(wr);
    }
    co_return result;
}

// Gives up a transaction opened by beginTransaction. The cache needs no undoing, as nothing read
// inside a transaction is stored there.
QCoro::Task<void> FirestoreClient::rollback(QString transaction) {
    const QJsonObject body{{QStringLiteral("transaction"), transaction}};
    auto rollingBack = call(net::Method::post, documentsUrl() + QStringLiteral(":rollback"), body);
    const net::HttpReply reply = co_await rollingBack;
    if (!ok(reply))
        throwReplyError(reply);
}

}  // namespace brevola::cloud
