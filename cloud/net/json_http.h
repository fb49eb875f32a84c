#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>

namespace brevola::cloud::net {

// What came back for one request: the HTTP status (0 when no answer arrived), the body and,
// for a failed transfer, the reason. `errorText` is redacted: Qt's own error strings quote
// the address, and some addresses carry the API key.
struct HttpReply {
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
    QString errorText;

    // A transfer that gave no HTTP answer at all (refused, unreachable, timed out).
    bool noAnswer() const { return status == 0; }
    // The body as JSON, or a null document when it is not JSON.
    QJsonDocument json() const;
};

enum class Method { get, post, del };

// Sends one request and awaits its whole reply. The transfer gives up after `transferLimit`
// without progress. Never throws for HTTP or network failures: they are in the reply.
QCoro::Task<HttpReply> send(QNetworkAccessManager* network, QNetworkRequest request, Method method,
                            QByteArray body,
                            std::chrono::milliseconds transferLimit = std::chrono::seconds(60));

// A request for a JSON body with the given address.
QNetworkRequest jsonRequest(const QString& url);

}  // namespace brevola::cloud::net
