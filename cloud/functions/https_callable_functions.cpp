/*
 * Offers the HTTPS function client through the callable-functions interface. Each call is passed
 * on to the client unchanged, and a FunctionError coming back is thrown again with its code
 * rewritten by callableCode().
 */
#include "cloud/functions/https_callable_functions.h"

#include "cloud/cloud_error.h"

#include <QSet>

namespace brevola::cloud {

// The client gets no QObject parent, so the unique_ptr is its only owner.
HttpsCallableFunctions::HttpsCallableFunctions(CloudConfig config, QNetworkAccessManager* network,
                                               HttpsFunctionClient::TokenSource token)
    : _client(std::make_unique<HttpsFunctionClient>(std::move(config), network, std::move(token))) {
}

HttpsCallableFunctions::~HttpsCallableFunctions() = default;

QString HttpsCallableFunctions::callableCode(const QString& status) {
    static const QSet<QString> codes = {
        QStringLiteral("OK"),
        QStringLiteral("CANCELLED"),
        QStringLiteral("UNKNOWN"),
        QStringLiteral("INVALID_ARGUMENT"),
        QStringLiteral("DEADLINE_EXCEEDED"),
        QStringLiteral("NOT_FOUND"),
        QStringLiteral("ALREADY_EXISTS"),
        QStringLiteral("PERMISSION_DENIED"),
        QStringLiteral("RESOURCE_EXHAUSTED"),
        QStringLiteral("FAILED_PRECONDITION"),
        QStringLiteral("ABORTED"),
        QStringLiteral("OUT_OF_RANGE"),
        QStringLiteral("UNIMPLEMENTED"),
        QStringLiteral("INTERNAL"),
        QStringLiteral("UNAVAILABLE"),
        QStringLiteral("DATA_LOSS"),
        QStringLiteral("UNAUTHENTICATED"),
    };
    // The match is exact and comes before the rewriting, so "404" gives "internal" while
    // "DEADLINE_EXCEEDED" gives "deadline-exceeded".
    if (!codes.contains(status))
        return QStringLiteral("internal");
    return status.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
}

QCoro::Task<QJsonValue> HttpsCallableFunctions::call(QString name, QJsonValue data,
                                                     std::chrono::milliseconds limit) {
    try {
        auto calling = _client->call(std::move(name), std::move(data), limit);
        // The await must stay inside the try, because the client's failure is thrown here; handing
        // back its task unawaited would skip the catch.
        co_return co_await std::move(calling);
    } catch (const FunctionError& e) {
        // Only the code changes: the message keeps the status as the client wrote it. Exceptions
        // of other types pass through as they are.
        throw FunctionError(callableCode(e.code()), e.message(), e.httpStatus());
    }
}

}  // namespace brevola::cloud
