#pragma once
// The loopback end of the browser sign-in: an HTTP server on 127.0.0.1 at a port the system
// chooses, waiting for the one request that the authorisation server redirects the browser
// to. The answer is taken only at the redirect address's path and only when it carries the
// state value of this request; the browser gets a short page either way, which quotes
// nothing of the request. Other paths are answered 404 and leave it waiting.

#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

namespace brevola {

struct LoopbackAnswer {
    enum class Kind { none, code, error };
    Kind kind = Kind::none;
    QString code;   // the authorisation code (kind code)
    QString error;  // the refusal's code, or "state_mismatch" / "missing_code" (kind error)
};

class LoopbackAnswerServer : public QObject {
    Q_OBJECT
public:
    LoopbackAnswerServer(QString expectedState, QObject* parent = nullptr);
    ~LoopbackAnswerServer() override;

    // Starts listening; false when no port could be had.
    bool listen();
    // "http://127.0.0.1:<port>/" (the port the system chose).
    QString redirectUri() const;
    quint16 port() const { return _port; }
    bool isListening() const { return _server.isListening(); }

    // Stops waiting: the server closes and answered() fires with no answer.
    void expire();
    bool hasEnded() const { return _ended; }
    const LoopbackAnswer& answer() const { return _answer; }

Q_SIGNALS:
    // Once: an answer arrived (or expire() was called).
    void answered();

private:
    void accept();
    void read(QTcpSocket* socket);
    void serve(QTcpSocket* socket, const QByteArray& target);
    void end(LoopbackAnswer answer);
    static void respond(QTcpSocket* socket, int status, const QByteArray& reason,
                        const QString& text);

    QString _expectedState;
    QTcpServer _server;
    quint16 _port = 0;
    QHash<QTcpSocket*, QByteArray> _buffers;
    LoopbackAnswer _answer;
    bool _ended = false;
};

}  // namespace brevola
