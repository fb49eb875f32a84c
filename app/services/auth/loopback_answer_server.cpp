/*
 * Receives the browser's redirect over plain HTTP and turns it into one LoopbackAnswer. Bytes of a
 * connection gather in _buffers until the headers are complete; read() then cuts out the request
 * line and serve() judges its path, state, error and code, in that order. respond() sends the
 * browser its page and end() stores the answer, closes the server and emits answered(). expire()
 * goes through the same end(), so whichever comes first settles the result. listen() must succeed
 * before redirectUri() is used, since the address holds the port found there.
 */
#include "services/auth/loopback_answer_server.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

namespace brevola {
namespace {

// A request line and headers larger than this are not an answer of an authorisation server.
constexpr qsizetype kMaxRequestBytes = 16 * 1024;
// The redirect's path (and the only one this server answers).
const QString kPath = QStringLiteral("/");

bool sameState(const QString& a, const QString& b) {
    // Same length and every character compared, so the time taken tells nothing of the value.
    if (a.size() != b.size())
        return false;
    // XOR leaves the bits in which two characters differ, and OR keeps them to the end: 'a'
    // against 'b' leaves 3, which no later equal pair can clear.
    unsigned diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) diff |= a[i].unicode() ^ b[i].unicode();
    return diff == 0;
}

}  // namespace

LoopbackAnswerServer::LoopbackAnswerServer(QString expectedState, QObject* parent)
    : QObject(parent), _expectedState(std::move(expectedState)) {
    connect(&_server, &QTcpServer::newConnection, this, [this] { accept(); });
}

LoopbackAnswerServer::~LoopbackAnswerServer() {
    _server.close();
}

bool LoopbackAnswerServer::listen() {
    // Port 0 asks the system for a free port; serverPort() then tells which one it was.
    if (!_server.listen(QHostAddress::LocalHost, 0))
        return false;
    _port = _server.serverPort();
    return true;
}

QString LoopbackAnswerServer::redirectUri() const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(_port);
}

void LoopbackAnswerServer::expire() {
    end(LoopbackAnswer{});
}

void LoopbackAnswerServer::end(LoopbackAnswer answer) {
    // The first ending wins: a limit that passes after the code arrived must not overwrite the
    // answer.
    if (_ended)
        return;
    // Flag and answer are set before the signal, because a directly connected receiver runs inside
    // the emit and may read answer() at once.
    _ended = true;
    _answer = std::move(answer);
    _server.close();
    Q_EMIT answered();
}

void LoopbackAnswerServer::accept() {
    // Takes every connection that is waiting, as more than one may have queued up.
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        socket->setParent(this);
        _buffers.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        // The buffer may already be gone here, in which case remove() does nothing. The socket is
        // deleted later because this runs inside its own signal.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            _buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void LoopbackAnswerServer::read(QTcpSocket* socket) {
    // No buffer means that this socket's request was already handled; whatever it still sends is
    // ignored.
    auto it = _buffers.find(socket);
    if (it == _buffers.end())
        return;
    it->append(socket->readAll());
    // A request may arrive in pieces, so nothing is judged until the blank line that ends the
    // headers is there.
    const qsizetype headerEnd = it->indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        if (it->size() > kMaxRequestBytes) {
            _buffers.erase(it);
            respond(socket, 431, "Request Header Fields Too Large", {});
        }
        return;
    }
    // A copy, so it outlives the buffer erased next. "GET /?code=abc&state=xyz HTTP/1.1" splits
    // into three parts, the second being the target for serve().
    const QByteArray requestLine = it->left(it->indexOf("\r\n"));
    _buffers.erase(it);
    const QList<QByteArray> parts = requestLine.split(' ');
    if (parts.size() != 3 || parts[0] != "GET") {
        respond(socket, 405, "Method Not Allowed", {});
        return;
    }
    serve(socket, parts[1]);
}

void LoopbackAnswerServer::serve(QTcpSocket* socket, const QByteArray& target) {
    const QUrl url(QString::fromLatin1(target), QUrl::StrictMode);
    // Browsers also ask for things like /favicon.ico; a 404 leaves the wait untouched. _ended
    // covers connections accepted before the server closed.
    if (!url.isValid() || url.path() != kPath || _ended) {
        respond(socket, 404, "Not Found", {});
        return;
    }
    const QUrlQuery query(url);
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    // The state comes before error and code, so neither is read from an answer that is not tied to
    // this request.
    if (!query.hasQueryItem(QStringLiteral("state")) || !sameState(state, _expectedState)) {
        // Not the answer to this program's request (a stale tab, or someone else's page).
        respond(socket, 400, "Bad Request",
                QStringLiteral("This answer does not belong to the sign-in that Brevola started. "
                               "Please start the sign-in again."));
        end({LoopbackAnswer::Kind::error, {}, QStringLiteral("state_mismatch")});
        return;
    }
    const QString error = query.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
    if (!error.isEmpty()) {
        respond(socket, 200, "OK",
                QStringLiteral("The sign-in was not completed. You can close this window and "
                               "return to Brevola."));
        end({LoopbackAnswer::Kind::error, {}, error});
        return;
    }
    const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (code.isEmpty()) {
        respond(socket, 400, "Bad Request",
                QStringLiteral("The answer lacks its code. Please start the sign-in again."));
        end({LoopbackAnswer::Kind::error, {}, QStringLiteral("missing_code")});
        return;
    }
    respond(socket, 200, "OK",
            QStringLiteral("You are signed in. You can close this window and return to Brevola."));
    // The page is queued before end(), since whoever waits for answered() may go on at once.
    end({LoopbackAnswer::Kind::code, code, {}});
}

// Callers pass fixed sentences, as the text goes into the HTML unescaped. An empty text gives an
// empty body.
void LoopbackAnswerServer::respond(QTcpSocket* socket, int status, const QByteArray& reason,
                                   const QString& text) {
    const QByteArray body = text.isEmpty() ? QByteArray()
                                           : "<!doctype html><html><head><meta charset=\"utf-8\">"
                                             "<title>Brevola</title></head><body><p>" +
                                                 text.toUtf8() + "</p></body></html>";
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\n";
    out += "Content-Type: text/html; charset=utf-8\r\n";
    // Counted in UTF-8 bytes after encoding, not in characters.
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
    out += body;
    socket->write(out);
    // Qt closes the connection after the queued bytes are written.
    socket->disconnectFromHost();
}

}  // namespace brevola
