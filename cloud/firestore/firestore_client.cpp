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
    if (reply.noAnswer()) {
        throw CloudError(QStringLiteral("UNAVAILABLE"), reply.errorText);
    }
    const QJsonDocument doc = reply.json();
    QJsonObject error = doc.object().value(QStringLiteral("error")).toObject();
    if (doc.isArray()) {
        error = doc.array().first().toObject().value(QStringLiteral("error")).toObject();
    }
    QString status = error.value(QStringLiteral("status")).toString();
    if (status.isEmpty()) {
        status = QStringLiteral("HTTP_") + QString::number(reply.status);
    }
    throw CloudError(status, error.value(QStringLiteral("message")).toString(), reply.status);
}

bool ok(const net::HttpReply& reply) {
    return reply.status >= 200 && reply.status < 300;
}

QJsonObject withTransaction(QJsonObject body, const QString& transaction) {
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
    QPointer<FirestoreClient> self(this);
    QString token;
    if (_token) {
        auto fetching = _token();
        token = co_await fetching;
    }
    if (!self || !self->_network) {
        throw CloudError(QStringLiteral("CANCELLED"), QStringLiteral("the client is gone"));
    }
    QNetworkRequest request = net::jsonRequest(url);
    if (!token.isEmpty()) {
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    }
    const QByteArray payload = method == net::Method::post
                                   ? QJsonDocument(body).toJson(QJsonDocument::Compact)
                                   : QByteArray();
    auto sending = net::send(self->_network, request, method, payload);
    net::HttpReply reply = co_await sending;
    co_return reply;
}

QCoro::Task<DocumentSnapshot> FirestoreClient::getDocument(QString path, QString transaction) {
    if (!firestore_path::isDocumentPath(path)) {
        throw std::invalid_argument("not a document path: " + path.toStdString());
    }
    if (!transaction.isEmpty()) {
        // Inside a transaction through batchGet: the emulator never answers a GET that
        // names one, and the service treats both alike.
        auto reading = batchGet({path}, transaction);
        const QList<DocumentSnapshot> docs = co_await reading;
        co_return docs.first();
    }
    const QString url = documentsUrl() + QLatin1Char('/') + firestore_path::urlEncoded(path);
    const QString root = _config.documentsRoot();
    auto reading = call(net::Method::get, url, {});
    const net::HttpReply reply = co_await reading;
    if (reply.status == 404) {
        const QString status = reply.json()
                                   .object()
                                   .value(QStringLiteral("error"))
                                   .toObject()
                                   .value(QStringLiteral("status"))
                                   .toString();
        if (status == QLatin1String("NOT_FOUND")) {
            DocumentSnapshot missing;
            missing.path = path;
            co_return missing;
        }
    }
    if (!ok(reply))
        throwReplyError(reply);
    co_return firestore_codec::decodeDocument(reply.json().object(), root);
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
    QList<DocumentSnapshot> out(paths.size());
    if (paths.isEmpty())
        co_return out;
    const QJsonObject body =
        withTransaction(QJsonObject{{QStringLiteral("documents"), names}}, transaction);
    auto reading = call(net::Method::post, documentsUrl() + QStringLiteral(":batchGet"), body);
    const net::HttpReply reply = co_await reading;
    if (!ok(reply))
        throwReplyError(reply);
    QHash<QString, DocumentSnapshot> byPath;
    for (const QJsonValue& item : reply.json().array()) {
        const QJsonObject o = item.toObject();
        if (o.contains(QStringLiteral("found"))) {
            DocumentSnapshot doc =
                firestore_codec::decodeDocument(o.value(QStringLiteral("found")).toObject(), root);
            byPath.insert(doc.path, doc);
        }
    }
    for (qsizetype i = 0; i < paths.size(); ++i) {
        auto it = byPath.constFind(paths[i]);
        if (it != byPath.constEnd()) {
            out[i] = *it;
        } else {
            out[i].path = paths[i];
        }
    }
    co_return out;
}

QCoro::Task<QList<DocumentSnapshot>> FirestoreClient::runQuery(Query query, QString transaction) {
    const QString root = _config.documentsRoot();
    const QString parent = query.parentPath();
    const QString url =
        documentsUrl() +
        (parent.isEmpty() ? QString() : QLatin1Char('/') + firestore_path::urlEncoded(parent)) +
        QStringLiteral(":runQuery");
    const QJsonObject body = withTransaction(
        QJsonObject{{QStringLiteral("structuredQuery"), query.toStructuredQuery(root)}},
        transaction);
    auto querying = call(net::Method::post, url, body);
    const net::HttpReply reply = co_await querying;
    if (!ok(reply))
        throwReplyError(reply);
    const QJsonDocument doc = reply.json();
    if (!doc.isArray()) {
        throw CloudError(QStringLiteral("INTERNAL"), QStringLiteral("runQuery: unreadable reply"),
                         reply.status);
    }
    QList<DocumentSnapshot> out;
    for (const QJsonValue& item : doc.array()) {
        const QJsonObject o = item.toObject();
        if (o.contains(QStringLiteral("error")))
            throwReplyError(reply);
        if (o.contains(QStringLiteral("document"))) {
            out.append(firestore_codec::decodeDocument(
                o.value(QStringLiteral("document")).toObject(), root));
        }
    }
    co_return out;
}

QCoro::Task<QString> FirestoreClient::beginTransaction(bool readOnly) {
    const QJsonObject options{
        {readOnly ? QStringLiteral("readOnly") : QStringLiteral("readWrite"), QJsonObject{}}};
    const QJsonObject body{{QStringLiteral("options"), options}};
    auto beginning =
        call(net::Method::post, documentsUrl() + QStringLiteral(":beginTransaction"), body);
    const net::HttpReply reply = co_await beginning;
    if (!ok(reply))
        throwReplyError(reply);
    co_return reply.json().object().value(QStringLiteral("transaction")).toString();
}

QCoro::Task<CommitResult> FirestoreClient::commit(QList<Write> writes, QString transaction) {
    const QString root = _config.documentsRoot();
    QJsonArray list;
    for (const Write& w : writes) list.append(w.toJson(root));
    const QJsonObject body =
        withTransaction(QJsonObject{{QStringLiteral("writes"), list}}, transaction);
    auto committing = call(net::Method::post, documentsUrl() + QStringLiteral(":commit"), body);
    const net::HttpReply reply = co_await committing;
    if (!ok(reply))
        throwReplyError(reply);
    const QJsonObject o = reply.json().object();
    CommitResult result;
    result.commitTime = Timestamp::parse(o.value(QStringLiteral("commitTime")).toString());
    for (const QJsonValue& item : o.value(QStringLiteral("writeResults")).toArray()) {
        const QJsonObject r = item.toObject();
        WriteResult wr;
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

QCoro::Task<void> FirestoreClient::rollback(QString transaction) {
    const QJsonObject body{{QStringLiteral("transaction"), transaction}};
    auto rollingBack = call(net::Method::post, documentsUrl() + QStringLiteral(":rollback"), body);
    const net::HttpReply reply = co_await rollingBack;
    if (!ok(reply))
        throwReplyError(reply);
}

}  // namespace brevola::cloud
