/*
 * Works on the Qt event loop of its thread: accept() gives each connection its own buffer, and
 * serve() waits there for a whole request, records it and answers with the oldest reply still
 * queued. Tests queue their replies before sending and read requests() afterwards.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 that answers each request with the next scripted
// reply and keeps what it was sent: the peer for replies no real service gives on demand.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>

struct ScriptedReply {
    int status = 200;
    QByteArray body;
};

struct ReceivedRequest {
    QByteArray method;
    QByteArray path;
    QMap<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
};

class LocalHttpServer : public QObject {
public:
    LocalHttpServer() {
        // Port 0 lets the system pick a free port, which url() then reads back.
        _server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&_server, &QTcpServer::newConnection, this, [this] { accept(); });
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(_server.serverPort()); }
    void reply(ScriptedReply next) { _replies.append(std::move(next)); }
    const QList<ReceivedRequest>& requests() const { return _requests; }

private:
    void accept() {
        // One newConnection signal can stand for several waiting sockets, so the loop drains them.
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
        ReceivedRequest request;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        // Starts at 1 to skip the request line. Splitting at the first colon keeps a host:port
        // value whole.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0) {
                request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                       lines[i].mid(colon + 1).trimmed());
            }
        }
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        // The body may still be on its way: with the header end at 100 and a length of 20, nothing
        // happens until 124 bytes are there. The next readyRead parses the headers again.
        if (buffer.size() < end + 4 + length)
            return;
        request.body = buffer.mid(end + 4, length);
        buffer.remove(0, end + 4 + length);
        // Recorded before the answer goes out, so a client holding its reply finds the request
        // here.
        _requests.append(request);

        const ScriptedReply next =
            _replies.isEmpty() ? ScriptedReply{404, {}} : _replies.takeFirst();
        QByteArray out = "HTTP/1.1 " + QByteArray::number(next.status) + " Scripted\r\n";
        out += "Content-Type: application/json\r\nContent-Length: " +
               QByteArray::number(next.body.size()) + "\r\nConnection: close\r\n\r\n" + next.body;
        socket->write(out);
        // Closes only once the pending bytes are written.
        socket->disconnectFromHost();
    }

    QTcpServer _server;
    QList<ScriptedReply> _replies;
    QList<ReceivedRequest> _requests;
};
