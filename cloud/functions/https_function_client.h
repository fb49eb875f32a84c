#pragma once

#include "cloud/cloud_config.h"
#include "cloud/functions/ordered_json.h"

#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

namespace brevola::cloud {

// The app's HTTPS functions (`aiGenerate`): one POST of {"data": ...} with the user's ID
// token, answered by {"result": ...} or {"error": {"status", "message"}}. A failure throws
// FunctionError whose text is name + " " + (the error's status, else the HTTP status) + ": " +
// message, for example "aiGenerate 500: ".
class HttpsFunctionClient : public QObject {
    Q_OBJECT
public:
    // Gives the signed-in user's ID token; an empty text means nobody is signed in.
    using TokenSource = std::function<QCoro::Task<QString>()>;

    HttpsFunctionClient(CloudConfig config, QNetworkAccessManager* network, TokenSource token,
                        QObject* parent = nullptr);

    // Without a signed-in user it fails with name + ": not signed in" before any request.
    // Past `limit` it fails with a time-out (the request is dropped).
    QCoro::Task<QJsonValue> call(QString name, OrderedJson data, std::chrono::milliseconds limit);
    // The same with any JSON value as the data (null included), as callable functions take it.
    QCoro::Task<QJsonValue> call(QString name, QJsonValue data, std::chrono::milliseconds limit);

private:
    QCoro::Task<QJsonValue> post(QString name, OrderedJson body, std::chrono::milliseconds limit);

    CloudConfig _config;
    QPointer<QNetworkAccessManager> _network;
    TokenSource _token;
};

}  // namespace brevola::cloud
