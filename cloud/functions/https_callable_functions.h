#pragma once
// Callable cloud functions over the HTTPS function client: the function's address from the
// configuration (region and domain, a whole functions address, or the Functions emulator),
// the signed-in user's ID token, the request {"data": ...} and the reply {"result": ...} or
// {"error": {"status", "message"}}. A failure is a FunctionError whose code is the error's
// status in the callable form ("NOT_FOUND" → "not-found"; a bare HTTP failure "internal").

#include "cloud/functions/callable_functions.h"
#include "cloud/functions/https_function_client.h"

#include <memory>

namespace brevola::cloud {

class HttpsCallableFunctions : public CallableFunctions {
public:
    HttpsCallableFunctions(CloudConfig config, QNetworkAccessManager* network,
                           HttpsFunctionClient::TokenSource token);
    ~HttpsCallableFunctions() override;

    QCoro::Task<QJsonValue> call(QString name, QJsonValue data,
                                 std::chrono::milliseconds limit) override;

    // "NOT_FOUND" → "not-found", "UNAUTHENTICATED" → "unauthenticated"; a status that is no
    // callable code (an HTTP status) → "internal".
    static QString callableCode(const QString& status);

private:
    std::unique_ptr<HttpsFunctionClient> _client;
};

}  // namespace brevola::cloud
