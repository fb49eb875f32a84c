/*
 * Lets a sign-in through the browser run over real local sockets with no outside service. The
 * browser's GET reaches the authorisation step, which remembers the challenge, redirect address
 * and client id, and the later token request is measured against them. An authorisation must
 * therefore come first, and a newer one replaces what the older left. The switches for refusals
 * are read as each request is served, so a test sets them beforehand. Server and browser both work
 * through Qt signals, so nothing moves until the event loop turns.
 */
#pragma once
// A small OAuth 2.0 authorisation server of the tests' own on 127.0.0.1: "/authorize" sends
// the browser back to the redirect address with a code (or a refusal, or a wrong state, as
// told), "/token" trades the code for tokens only when the client id, the redirect address
// and the PKCE verifier (S256 of the challenge it was given) all fit. A browser that follows
// redirects stands in for the user's.

#include "platform/services/url_launcher.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

namespace brevola::test {

class TestAuthorizationServer : public QObject {
public:
    // A refusal comes back with the right state and an error in place of the code; wrongState
    // brings the real code under a foreign state, so only the client's state check can stop it.
    // With ignore the browser stays on a plain page and the redirect address is not called.
    enum class Consent { grant, refuse, wrongState, ignore };

    Consent consent = Consent::grant;
    bool refuseToken = false;  // the token endpoint refuses even a fitting request
    QString idToken = QStringLiteral("id-token");
    // What the last requests carried.
    QUrlQuery authorizeQuery;
    QUrlQuery tokenForm;
    // Counted before the request is judged, so refused trades are included.
    int tokenRequests = 0;

    TestAuthorizationServer() {
        // Port 0 lets the system pick a free one, so servers in parallel tests do not collide. The
        // addresses below are therefore built from serverPort() and not from a constant.
        _server.listen(QHostAddress::LocalHost, 0);
        connect(&_server, &QTcpServer::newConnection, this, [this] { accept(); });
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(_server.serverPort()); }
    QUrl authorizationUrl() const { return QUrl(base() + QStringLiteral("/authorize")); }
    QUrl tokenUrl() const { return QUrl(base() + QStringLiteral("/token")); }

private:
    void accept() {
        // One newConnection signal can stand for several waiting sockets, so the queue is emptied
        // here.
        while (QTcpSocket* socket = _server.nextPendingConnection()) {
            // A request may arrive in pieces. Each connection gathers its own bytes, and the
            // lambda's share keeps the buffer alive as long as the connection.
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                serve(socket, *buffer);
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    // Called again with all the bytes so far after each arrival, and returns without an answer
    // until the request is whole.
    void serve(QTcpSocket* socket, const QByteArray& buffer) {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        qsizetype length = 0;
        // Header names are compared in lower case, and 15 is the length of "content-length:". A
        // GET without that header keeps the length 0 and is complete at the blank line.
        for (const QByteArray& line : lines)
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        // The 4 is the blank line's own bytes: with the headers ending at 100 and a body of 50,
        // serving waits for 154 bytes.
        if (buffer.size() < end + 4 + length)
            return;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        const QUrl target(QString::fromLatin1(first.value(1)));
        if (target.path() == QLatin1String("/authorize"))
            authorize(socket, QUrlQuery(target));
        else if (target.path() == QLatin1String("/token"))
            token(socket, QUrlQuery(QString::fromUtf8(buffer.mid(end + 4, length))));
        else
            respond(socket, "404 Not Found", {}, {});
    }

    void authorize(QTcpSocket* socket, QUrlQuery query) {
        authorizeQuery = query;
        // Leaves before the challenge, redirect address and client id are stored, so those of an
        // earlier authorisation stay in force; only authorizeQuery shows the new request.
        if (consent == Consent::ignore) {
            respond(socket, "200 OK", {}, "<p>Choose an account</p>");
            return;
        }
        _challenge = query.queryItemValue(QStringLiteral("code_challenge"));
        _redirect = query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded);
        _clientId = query.queryItemValue(QStringLiteral("client_id"), QUrl::FullyDecoded);
        QUrl back(_redirect);
        QUrlQuery answer;
        if (consent == Consent::refuse)
            answer.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
        else
            answer.addQueryItem(QStringLiteral("code"), _code);
        answer.addQueryItem(
            QStringLiteral("state"),
            consent == Consent::wrongState
                ? QStringLiteral("someone-elses-state")
                : query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded));
        back.setQuery(answer);
        respond(socket, "302 Found", "Location: " + back.toEncoded() + "\r\n", {});
    }

    void token(QTcpSocket* socket, QUrlQuery form) {
        ++tokenRequests;
        tokenForm = form;
        const QString verifier =
            form.queryItemValue(QStringLiteral("code_verifier"), QUrl::FullyDecoded);
        // The S256 form of PKCE: the 32 byte hash as URL-safe base64 without padding, 43
        // characters long. Ordinary base64 would not match the challenge whenever the hash gives a
        // plus, a slash or the closing equals sign.
        const QString proof = QString::fromLatin1(
            QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
        // The values are compared decoded, since a form may carry the redirect address
        // percent-encoded. Before any authorisation the stored challenge is empty and no proof can
        // equal it, so a token request on its own is refused.
        const bool fits =
            form.queryItemValue(QStringLiteral("grant_type"), QUrl::FullyDecoded) ==
                QLatin1String("authorization_code") &&
            form.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded) == _code &&
            form.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded) == _redirect &&
            form.queryItemValue(QStringLiteral("client_id"), QUrl::FullyDecoded) == _clientId &&
            !verifier.isEmpty() && proof == _challenge;
        if (!fits || refuseToken) {
            respond(socket, "400 Bad Request", "Content-Type: application/json\r\n",
                    R"({"error":"invalid_grant"})");
            return;
        }
        // idToken goes into the JSON as it stands, so a test must give it without quotes or
        // backslashes.
        respond(socket, "200 OK", "Content-Type: application/json\r\n",
                R"({"access_token":"access-token-1","token_type":"Bearer","expires_in":3599,)"
                R"("id_token":")" +
                    idToken.toUtf8() + "\"}");
    }

    // Each header passed in must bring its own line end. disconnectFromHost() still sends the
    // bytes waiting to be written before it closes, so the answer arrives whole.
    static void respond(QTcpSocket* socket, const QByteArray& status, const QByteArray& headers,
                        const QByteArray& body) {
        socket->write("HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer _server;
    // The slash is there to be encoded: a client that sends "code-4%2Fxyz" back fits, and one that
    // encodes it twice does not.
    QString _code = QStringLiteral("code-4/xyz");
    QString _challenge;
    QString _redirect;
    QString _clientId;
};

// The user's browser: loads the address it is given and follows the redirects, as a browser
// does after the user consents. Keeps the last page it ended on.
class TestBrowser : public UrlLauncher {
public:
    // Holds refused addresses too, as they are added before the refusal is decided.
    QList<QUrl> opened;
    int lastStatus = 0;
    QByteArray lastPage;
    bool refuse = false;

    QCoro::Task<bool> canLaunch(QUrl) override { co_return !refuse; }
    QCoro::Task<bool> launch(QUrl url, LaunchMode) override {
        opened.append(url);
        if (refuse)
            co_return false;
        QNetworkRequest request(url);
        // Follows redirects from http to http, as the local server needs, but not from https down
        // to http.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkReply* reply = _network.get(request);
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
            lastStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            lastPage = reply->readAll();
            reply->deleteLater();
        });
        co_return true;  // the page loads on its own, as in a browser
    }

private:
    // Owns the replies, so destroying the browser drops a page still loading. Keep it alive until
    // lastStatus is set.
    QNetworkAccessManager _network;
};

}  // namespace brevola::test
