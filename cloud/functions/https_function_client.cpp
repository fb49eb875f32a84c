/*
 * Calls an HTTPS function with one POST and turns the reply into its result or a FunctionError.
 * Both call() overloads wrap their data under "data" and hand it to post(), which asks for a token
 * on each call, sends the request under the time limit and then sorts the reply.
 */
#include "cloud/functions/https_function_client.h"

#include "base/async/timeout.h"
#include "cloud/cloud_error.h"
#include "cloud/net/json_http.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace brevola::cloud {

HttpsFunctionClient::HttpsFunctionClient(CloudConfig config, QNetworkAccessManager* network,
                                         TokenSource token, QObject* parent)
    : QObject(parent), _config(std::move(config)), _network(network), _token(std::move(token)) {}

QCoro::Task<QJsonValue> HttpsFunctionClient::call(QString name, OrderedJson data,
                                                  std::chrono::milliseconds limit) {
    OrderedJson body;
    body.add(QStringLiteral("data"), data);
    return post(std::move(name), std::move(body), limit);
}

QCoro::Task<QJsonValue> HttpsFunctionClient::call(QString name, QJsonValue data,
                                                  std::chrono::milliseconds limit) {
    OrderedJson body;
    body.add(QStringLiteral("data"), std::move(data));
    return post(std::move(name), std::move(body), limit);
}

QCoro::Task<QJsonValue> HttpsFunctionClient::post(QString name, OrderedJson body,
                                                  std::chrono::milliseconds limit) {
    // The client may be destroyed while the token is being fetched. After that await, members are
    // reached only through this pointer, which is then null.
    QPointer<HttpsFunctionClient> self(this);
    QString token;
    // With no token source set, the token stays empty and the call ends as not signed in.
    if (_token) {
        auto fetching = _token();
        token = co_await fetching;
    }
    if (token.isEmpty()) {
        throw FunctionError(QStringLiteral("UNAUTHENTICATED"),
                            name + QStringLiteral(": not signed in"));
    }
    // The network manager is not owned here and may have gone as well; its QPointer is then null.
    if (!self || !self->_network) {
        throw FunctionError(QStringLiteral("CANCELLED"),
                            name + QStringLiteral(": the client is gone"));
    }
    QNetworkRequest request = net::jsonRequest(self->_config.functionUrl(name));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    // The limit starts to count here, so the time spent on fetching the token is not part of it.
    auto sending = async::withTimeout(
        net::send(self->_network, request, net::Method::post, body.toJson(), limit), limit);
    const net::HttpReply reply = co_await sending;

    const QJsonDocument doc = QJsonDocument::fromJson(reply.body);
    // Tested before the document: without an answer the body may not parse, and the failure would
    // be reported as INTERNAL instead of UNAVAILABLE.
    if (reply.noAnswer()) {
        throw FunctionError(QStringLiteral("UNAVAILABLE"),
                            name + QStringLiteral(": ") + reply.errorText);
    }
    if (!doc.isObject()) {
        throw FunctionError(QStringLiteral("INTERNAL"),
                            name + QStringLiteral(": the reply is not a JSON object"),
                            reply.status);
    }
    const QJsonObject o = doc.object();
    // Only status 200 without an "error" member is a success. If "result" is missing, the caller
    // gets an undefined QJsonValue, not null.
    if (reply.status == 200 && !o.contains(QStringLiteral("error"))) {
        co_return o.value(QStringLiteral("result"));
    }
    const QJsonObject error = o.value(QStringLiteral("error")).toObject();
    // Going through QVariant also turns a numeric status into text. {"error": {"status":
    // "NOT_FOUND", "message": "no user"}} gives the code NOT_FOUND and the text "userLookup
    // NOT_FOUND: no user"; without an error status, the HTTP status takes its place.
    const QString status = error.contains(QStringLiteral("status"))
                               ? error.value(QStringLiteral("status")).toVariant().toString()
                               : QString::number(reply.status);
    const QString message = error.value(QStringLiteral("message")).toString();
    // The text is the whole failure as the callers print it.
    throw FunctionError(status, name + QLatin1Char(' ') + status + QStringLiteral(": ") + message,
                        reply.status);
}

}  // namespace brevola::cloud
