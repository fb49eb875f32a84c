/*
 * Runs one HTTP request as a coroutine and turns its outcome, good or bad, into a plain HttpReply.
 * The send function awaits the transfer, then copies status, body and error out of the Qt reply,
 * so that the result does not depend on that object's life.
 */
#include "cloud/net/json_http.h"

#include "base/secret_redactor.h"

#include <QCoroNetworkReply>

#include <QPointer>

namespace brevola::cloud::net {

QJsonDocument HttpReply::json() const {
    return QJsonDocument::fromJson(body);
}

QNetworkRequest jsonRequest(const QString& url) {
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // Redirects are followed, except from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

QCoro::Task<HttpReply> send(QNetworkAccessManager* network, QNetworkRequest request, Method method,
                            QByteArray body, std::chrono::milliseconds transferLimit) {
    request.setTransferTimeout(static_cast<int>(transferLimit.count()));
    QNetworkReply* raw = nullptr;
    switch (method) {
        case Method::get:
            raw = network->get(request);
            break;
        case Method::post:
            raw = network->post(request, body);
            break;
        case Method::del:
            raw = network->deleteResource(request);
            break;
    }
    // The manager owns its replies; the pointer tells whether it took this one down with it.
    QPointer<QNetworkReply> reply(raw);
    auto finished = qCoro(raw).waitForFinished();
    co_await finished;

    HttpReply out;
    if (!reply) {
        out.networkError = QNetworkReply::OperationCanceledError;
        out.errorText = QStringLiteral("the network access manager is gone");
        co_return out;
    }
    // The deletion waits for the event loop, so the reads below still find the reply.
    reply->deleteLater();
    // Without an HTTP answer the attribute is invalid and toInt gives 0, which noAnswer tests. A
    // 404 keeps its status and body, although Qt reports it as an error too.
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = reply->readAll();
    out.networkError = reply->error();
    if (out.networkError != QNetworkReply::NoError) {
        out.errorText = redactSecrets(reply->errorString());
    }
    co_return out;
}

}  // namespace brevola::cloud::net
