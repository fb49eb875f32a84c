#pragma once
// The cloud function `aiGenerate` as a small HTTP/1.1 server on 127.0.0.1: it keeps every
// request it was sent (headers, the body as sent) and answers each with the next scripted
// reply, or holds it unanswered while `hold` is set.

#include <QByteArray>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace brevola::test {

struct PeerReply {
    int status = 200;
    QByteArray body;
};

struct PeerRequest {
    QByteArray method;
    QByteArray path;
    QMap<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
};

// A reply of the function with the given text: {"result": {"text": text}}.
inline PeerReply textReply(const QString& text) {
    const QJsonObject result{{QStringLiteral("text"), text}};
    return {200, QJsonDocument(QJsonObject{{QStringLiteral("result"), result}})
                     .toJson(QJsonDocument::Compact)};
}

class FunctionPeer : public QObject {
public:
    bool hold = false;

    FunctionPeer() {
        _server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&_server, &QTcpServer::newConnection, this, [this] { accept(); });
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(_server.serverPort()); }
    void reply(PeerReply next) { _replies.append(std::move(next)); }
    const QList<PeerRequest>& requests() const { return _requests; }
    // Answers the requests held so far; true once their connections have closed.
    void answerHeld(const PeerReply& reply) {
        for (const QPointer<QTcpSocket>& socket : _held) {
            if (socket)
                answer(socket, reply);
        }
    }
    bool heldClosed() const {
        for (const QPointer<QTcpSocket>& socket : _held) {
            if (socket)
                return false;
        }
        return true;
    }
    // The "data" object of the last request, as JSON.
    QJsonObject lastData() const {
        if (_requests.isEmpty())
            return {};
        return QJsonDocument::fromJson(_requests.last().body)
            .object()
            .value(QStringLiteral("data"))
            .toObject();
    }

private:
    void accept() {
        while (QTcpSocket* socket = _server.nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                serve(socket, *buffer);
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void serve(QTcpSocket* socket, QByteArray& buffer) {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        PeerRequest request;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                       lines[i].mid(colon + 1).trimmed());
        }
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        if (buffer.size() < end + 4 + length)
            return;
        request.body = buffer.mid(end + 4, length);
        buffer.remove(0, end + 4 + length);
        _requests.append(request);
        if (hold) {
            _held.append(socket);  // answered only by answerHeld()
            return;
        }
        answer(socket, _replies.isEmpty() ? PeerReply{404, {}} : _replies.takeFirst());
    }

    void answer(QTcpSocket* socket, const PeerReply& next) {
        QByteArray out = "HTTP/1.1 " + QByteArray::number(next.status) + " Scripted\r\n";
        out += "Content-Type: application/json\r\nContent-Length: " +
               QByteArray::number(next.body.size()) + "\r\nConnection: close\r\n\r\n" + next.body;
        socket->write(out);
        socket->disconnectFromHost();
    }

    QTcpServer _server;
    QList<PeerReply> _replies;
    QList<PeerRequest> _requests;
    QList<QPointer<QTcpSocket>> _held;
};

}  // namespace brevola::test
